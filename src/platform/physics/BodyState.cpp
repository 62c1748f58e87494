#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsParts.h"

namespace busway {
namespace {

btTransform shift(const glm::vec3& by) {
    return btTransform(btQuaternion::getIdentity(), toBt(by));
}

// Bullet keeps this fraction of the speed per second; ours is an exponential rate.
btScalar bulletDamping(float perSecond) {
    return btScalar(1) - std::exp(-std::max(perSecond, 0.0f));
}

}  // namespace

BodyState::BodyState(PhysicsBody& owner) : owner(owner) {
    rigid = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &compound));
    part.kind = PartKind::Body;
    part.body = this;
    rigid->setUserPointer(&part);
}

btTransform BodyState::frameFor(const Pose& objectPose) const {
    return toBt(objectPose) * shift(owner.centerOfMass());
}

Pose BodyState::objectPose() const {
    return toPose(rigid->getWorldTransform() * shift(-owner.centerOfMass()));
}

void BodyState::configure(const btVector3& worldGravity) {
    const int flags = rigid->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                     btCollisionObject::CF_KINEMATIC_OBJECT);
    if (owner.isKinematic()) {
        rigid->setMassProps(0.0f, btVector3(0, 0, 0));
        rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const btScalar mass = owner.mass();
        // Without a solid shape it spins like a ball of half a metre.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!solids.empty()) compound.calculateLocalInertia(mass, inertia);
        rigid->setMassProps(mass, inertia);
        rigid->setCollisionFlags(flags);
    }
    rigid->updateInertiaTensor();
    rigid->setDamping(bulletDamping(owner.linearDamping()), bulletDamping(owner.angularDamping()));
    rigid->setFlags(owner.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(owner.useGravity() ? worldGravity : btVector3(0, 0, 0));
    // Bodies never sleep: parked buses must still see triggers and be seen by them.
    rigid->forceActivationState(DISABLE_DEACTIVATION);
    const Collider* first = solids.empty() ? nullptr : solids.front();
    rigid->setFriction(first ? first->friction() : 0.6f);
    rigid->setRestitution(first ? first->bounciness() : 0.0f);
}

}  // namespace busway
