#pragma once

#include <glm/glm.hpp>

#include "platform/core/Script.h"
#include "platform/physics/PhysicsBody.h"

namespace busway {

// On the bus. Two things the stunt park uses:
// - the freeze switch: while `isstunt` is set (by a freeze zone or an animation) the bus hangs
//   still where it is; cleared, it carries on with the motion it had (Moving <-> Frozen);
// - the stunt camera: a trigger tagged "stunt" (each fires once) hides the reset button, 0.4 s
//   later lets the camera stop turning with the bus's travel, and 1.5 s after that turns it back,
//   sets the time scale to 1 and brings the reset button back (Normal -> Waiting -> Released ->
//   Normal, all in game time, so a paused game waits). A second trigger meanwhile runs a second,
//   overlapping sequence.
class RigidbodyPause : public Script {
    BUSWAY_COMPONENT(RigidbodyPause)

    static constexpr float kReleaseDelay = 0.4f;
    static constexpr float kReleasedSeconds = 1.5f;

    Ref<PhysicsBody> m_rigidbody;
    bool isstunt = false;
    bool m_pausedState = false;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};

    void onEnable() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    void comMoveStunt();
    void timescalehalf();
    void stuntbreak();

    static void describe(Describe<RigidbodyPause>& d);
};

}  // namespace busway
