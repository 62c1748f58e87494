/*
 * Gives game code its handle on a Bullet rigid body. Settings are stored here and the world, if
 * the body is in one, is told to apply them, whereas velocities are read from and written to the
 * rigid body directly. Pushes of every mode are first turned into a force or an impulse, and are
 * dropped when the body is kinematic or outside the world.
 */
#include "platform/physics/PhysicsBody.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/physics/WorldState.h"

namespace busway {
namespace {

// A push in force or impulse units, from any mode; `perMass` turns a mass-free amount into one.
struct Push {
    btVector3 amount;
    // True changes the velocity within the call; false is gathered by Bullet and acts over the
    // step.
    bool atOnce;
};

// For a body of 1000 kg, an Acceleration of 2 becomes a force of 2000 and a VelocityChange of 2 an
// impulse of 2000. Torques pass the inertia as `perMass` instead of the mass.
template <class PerMass>
Push pushFor(const glm::vec3& v, ForceMode mode, PerMass perMass) {
    switch (mode) {
        case ForceMode::Force:
            return {toBt(v), false};
        case ForceMode::Acceleration:
            return {perMass(toBt(v)), false};
        case ForceMode::Impulse:
            return {toBt(v), true};
        case ForceMode::VelocityChange:
            return {perMass(toBt(v)), true};
    }
    return {btVector3(0, 0, 0), false};
}

// Also turns away NaN and infinity. Zero matters most, since Bullet takes a mass of 0 to mean a
// body that cannot be pushed.
bool validMass(float kilograms) {
    return std::isfinite(kilograms) && kilograms > 0.0f;
}

}  // namespace

// The state gets a reference to a body still under construction, so its constructor may store it
// but not read settings through it.
PhysicsBody::PhysicsBody() : state_(std::make_unique<BodyState>(*this)) {}

PhysicsBody::~PhysicsBody() {
    if (state_->world) state_->world->removeBody(*this);
}

void PhysicsBody::describe(Describe<PhysicsBody>& d) {
    d.field("mass", &PhysicsBody::mass_);
    d.field("isKinematic", &PhysicsBody::kinematic_);
    d.field("useGravity", &PhysicsBody::useGravity_);
    d.field("centerOfMass", &PhysicsBody::centerOfMass_);
    d.field("linearDamping", &PhysicsBody::linearDamping_);
    d.field("angularDamping", &PhysicsBody::angularDamping_);
}

void PhysicsBody::onEnable() {
    // describe() exposes the field itself, so a mass set that way has not been through setMass().
    if (!validMass(mass_)) {
        Log::error("PhysicsBody on \"" + pathOf(object()) + "\": mass " + formatFloat(mass_) +
                   " is not above 0; it weighs 1 kg");
        mass_ = 1.0f;
    }
    Engine::current().system<PhysicsWorld>().state().addBody(*this);
}

void PhysicsBody::onDisable() {
    if (state_->world) state_->world->removeBody(*this);
}

void PhysicsBody::setMass(float kilograms) {
    if (!validMass(kilograms)) {
        Log::error("PhysicsBody on \"" + pathOf(object()) + "\": mass " + formatFloat(kilograms) +
                   " is not above 0; it stays " + formatFloat(mass_) + " kg");
        return;
    }
    mass_ = kilograms;
    settingsChanged();
}

void PhysicsBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (state_->world) state_->world->kinematicChanged(*this);
}

void PhysicsBody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    settingsChanged();
}

void PhysicsBody::setLinearDamping(float perSecond) {
    linearDamping_ = perSecond;
    settingsChanged();
}

void PhysicsBody::setAngularDamping(float perSecond) {
    angularDamping_ = perSecond;
    settingsChanged();
}

void PhysicsBody::settingsChanged() {
    if (state_->world) state_->world->bodySettingsChanged(*this);
}

void PhysicsBody::setCenterOfMass(const glm::vec3& local) {
    if (!state_->world) {
        centerOfMass_ = local;
        return;
    }
    // The pose must be read before the centre changes, because objectPose() subtracts the current
    // centre from Bullet's transform. Moving the centre from 0 to -0.5 in Y and reading afterwards
    // would put an unrotated object 0.5 too high.
    const Pose pose = state_->objectPose();
    centerOfMass_ = local;
    state_->world->centerOfMassChanged(*this, pose);
}

glm::vec3 PhysicsBody::velocity() const {
    return toGlm(state_->rigid->getLinearVelocity());
}

void PhysicsBody::setVelocity(const glm::vec3& velocity) {
    state_->rigid->setLinearVelocity(toBt(velocity));
}

glm::vec3 PhysicsBody::angularVelocity() const {
    return toGlm(state_->rigid->getAngularVelocity());
}

void PhysicsBody::setAngularVelocity(const glm::vec3& velocity) {
    state_->rigid->setAngularVelocity(toBt(velocity));
}

glm::vec3 PhysicsBody::worldCenterOfMass() const {
    return toGlm(state_->rigid->getCenterOfMassPosition());
}

// Adds the spin's share to the linear velocity. Bullet's "local point" is the offset from the
// centre of mass in world axes, hence the subtraction without any rotation.
glm::vec3 PhysicsBody::pointVelocity(const glm::vec3& worldPoint) const {
    const btRigidBody& rigid = *state_->rigid;
    return toGlm(rigid.getVelocityInLocalPoint(toBt(worldPoint) - rigid.getCenterOfMassPosition()));
}

void PhysicsBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (kinematic_ || !state_->world) return;
    btRigidBody& rigid = *state_->rigid;
    const Push push = pushFor(force, mode, [&](const btVector3& v) { return v * mass_; });
    if (push.atOnce)
        rigid.applyCentralImpulse(push.amount);
    else
        rigid.applyCentralForce(push.amount);
}

void PhysicsBody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    // Only the rotation is applied, so the object's scale does not change the strength of the
    // push.
    addForce(transform().rotation() * localForce, mode);
}

void PhysicsBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                     ForceMode mode) {
    if (kinematic_ || !state_->world) return;
    btRigidBody& rigid = *state_->rigid;
    const Push push = pushFor(force, mode, [&](const btVector3& v) { return v * mass_; });
    // The lever arm starts at the centre of mass, not the object's origin; a push whose line
    // misses that centre also turns the body.
    const btVector3 arm = toBt(worldPoint) - rigid.getCenterOfMassPosition();
    if (push.atOnce)
        rigid.applyImpulse(push.amount, arm);
    else
        rigid.applyForce(push.amount, arm);
}

void PhysicsBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (kinematic_ || !state_->world) return;
    btRigidBody& rigid = *state_->rigid;
    // Bullet stores only the inverse inertia, so it is inverted back to turn an angular
    // acceleration into a torque. A kinematic body has zero inverse inertia, which has no inverse,
    // so the early return above must come first.
    const btMatrix3x3 inertia = rigid.getInvInertiaTensorWorld().inverse();
    const Push push = pushFor(torque, mode, [&](const btVector3& v) { return inertia * v; });
    if (push.atOnce)
        rigid.applyTorqueImpulse(push.amount);
    else
        rigid.applyTorque(push.amount);
}

// Alpha 0 gives the previous pose and 1 the current one: between x = 10 and x = 12, 0.25 gives
// 10.5. It is not clamped, so values outside 0 to 1 run past the two poses.
glm::vec3 PhysicsBody::interpolatedPosition(float alpha) const {
    return glm::mix(state_->previous.position, state_->current.position, alpha);
}

glm::quat PhysicsBody::interpolatedRotation(float alpha) const {
    return glm::slerp(state_->previous.rotation, state_->current.rotation, alpha);
}

}  // namespace busway
