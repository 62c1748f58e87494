#pragma once

#include "platform/core/Script.h"

namespace busway {

// A trigger volume that raises the driving camera again when the bus passes it.
class OffRoundAngle : public Script {
    BUSWAY_COMPONENT(OffRoundAngle)

    static constexpr float kFollowHeight = 2.81f;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace busway
