#pragma once

#include "platform/core/Script.h"
#include "platform/physics/PhysicsBody.h"

namespace busway {

// The cannon's trigger: while the bus ("Player") is inside, every physics step pushes `car` with
// a force of kPush against the direction the cannon faces. Each bus has a script of its own on
// the trigger; only the bus in play is in the world, so only it is pushed.
class CanonHitScript : public Script {
    BUSWAY_COMPONENT(CanonHitScript)

    static constexpr float kPush = 1000000.0f;

    Ref<PhysicsBody> car;
    bool iscanon = false;

    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void describe(Describe<CanonHitScript>& d);
};

}  // namespace busway
