#include "missions/RigidbodyPause.h"

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/Tags.h"

namespace busway {
namespace {

Ref<GameplayScript> levelController() {
    return Engine::current().findOfType<GameplayScript>();
}

void followTravel(bool follow) {
    Ref<VehicleCameraController> camera = Engine::current().findOfType<VehicleCameraController>();
    camera->smoothFollow.followVelocity = follow;
}

// Whether the driving buttons other than the reset button still show: a task that has taken
// them away (its last item, the finish) keeps the reset button away too, or the player could
// stop the bus short of the finish with nothing left to drive it on.
bool drivingButtonsShown(const GameplayScript& level) {
    for (const Ref<SceneObject>& button : level.GameButtons)
        if (button && button != level.resetbutton && button->activeSelf()) return true;
    return false;
}

}  // namespace

void RigidbodyPause::describe(Describe<RigidbodyPause>& d) {
    d.field("isstunt", &RigidbodyPause::isstunt);
    d.method("comMoveStunt", &RigidbodyPause::comMoveStunt);
    d.method("timescalehalf", &RigidbodyPause::timescalehalf);
    d.method("stuntbreak", &RigidbodyPause::stuntbreak);
}

void RigidbodyPause::onEnable() {
    m_rigidbody = object().get<PhysicsBody>();
}

void RigidbodyPause::onPhysicsStep() {
    if (isstunt && !m_pausedState) {
        m_velocity = m_rigidbody->velocity();
        m_angularVelocity = m_rigidbody->angularVelocity();
        m_pausedState = true;
        m_rigidbody->setKinematic(true);
    } else if (!isstunt && m_pausedState) {
        m_rigidbody->setKinematic(false);
        m_rigidbody->addForce(m_velocity, ForceMode::VelocityChange);
        m_rigidbody->addTorque(m_angularVelocity, ForceMode::VelocityChange);
        m_pausedState = false;
    }
}

void RigidbodyPause::onTriggerEnter(Collider& other) {
    SceneObject& trigger = other.object();
    if (!trigger.compareTag(tags::stunt)) return;
    Ref<BoxCollider> box = trigger.get<BoxCollider>();
    box->setEnabled(false);
    levelController()->resetbutton->setActive(false);
    invoke("comMoveStunt", kReleaseDelay);
}

void RigidbodyPause::comMoveStunt() {
    followTravel(false);
    timescalehalf();
}

void RigidbodyPause::timescalehalf() {
    invoke("stuntbreak", kReleasedSeconds);
}

void RigidbodyPause::stuntbreak() {
    Time::setScale(1.0f);
    followTravel(true);
    Ref<GameplayScript> level = levelController();
    if (drivingButtonsShown(*level)) level->resetbutton->setActive(true);
}

}  // namespace busway
