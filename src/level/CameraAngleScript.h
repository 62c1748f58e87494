#pragma once

#include "platform/core/Script.h"

namespace busway {

// Sets the driving camera's smooth-follow height when the bus ("sitcar") enters the trigger.
// Shared by the camera height triggers; the height holds until another one sets it.
void setCameraHeightOnBusEntry(const Collider& other, float height);

// A trigger volume that asks for the driving camera below the bus when the bus passes it (in the
// town's tunnel); the camera comes down as far as its minimum height over the bus.
class CameraAngleScript : public Script {
    BUSWAY_COMPONENT(CameraAngleScript)

    static constexpr float kFollowHeight = -5.0f;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace busway
