#pragma once

#include "platform/core/Script.h"

namespace busway {

// A failure zone of the stunt levels: the bus entering it fails the level and takes the driving
// buttons away.
class StuntFailScript : public Script {
    BUSWAY_COMPONENT(StuntFailScript)

    void onTriggerEnter(Collider& other) override;
};

}  // namespace busway
