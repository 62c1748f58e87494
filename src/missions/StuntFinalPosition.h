#pragma once

#include "platform/core/Script.h"

namespace busway {

// The stunt park's finish zone: the bus ("Player") arriving while the level has not failed stops
// the camera following, takes the driving buttons away and completes the level.
class StuntFinalPosition final : public Script {
    BUSWAY_COMPONENT(StuntFinalPosition)

    void onTriggerEnter(Collider& other) override;
};

}  // namespace busway
