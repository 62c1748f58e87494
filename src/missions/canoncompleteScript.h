#pragma once

#include "platform/core/Script.h"

namespace busway {

// The end zone of the cannon task: the bus ("Player") landing in it loses the driving buttons, so
// place it where the flight carries the bus on into the finish.
class canoncompleteScript : public Script {
    BUSWAY_COMPONENT(canoncompleteScript)

    void onTriggerEnter(Collider& other) override;
};

}  // namespace busway
