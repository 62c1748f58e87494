#pragma once

// What the world keeps for each body and collider; private to src/platform/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShape.h"

namespace busway {

class Collider;
class PhysicsBody;
class Transform;
class WorldState;
struct BodyState;

// What a Bullet collision object stands for (its user pointer): a body's rigid body (whose
// compound holds the body's solid colliders), a static collider, or a trigger riding on a body.
enum class PartKind : std::uint8_t { Body, Static, BodyTrigger };

struct PartInfo {
    PartKind kind = PartKind::Static;
    BodyState* body = nullptr;
    Collider* collider = nullptr;  // Static and BodyTrigger
    bool trigger = false;
};

inline const PartInfo& partOf(const btCollisionObject& object) {
    return *static_cast<const PartInfo*>(object.getUserPointer());
}

struct BodyState {
    explicit BodyState(PhysicsBody& owner);

    // The Bullet body's frame sits at the centre of mass; the object's origin is offset from it.
    btTransform frameFor(const Pose& objectPose) const;
    Pose objectPose() const;
    bool isDynamic() const { return !rigid->isKinematicObject(); }
    // Mass, inertia, flags, damping and gravity from the component's settings.
    void configure(const btVector3& worldGravity);

    PhysicsBody& owner;
    WorldState* world = nullptr;  // while it is in one
    btCompoundShape compound{true};
    std::unique_ptr<btRigidBody> rigid;
    PartInfo part;
    std::vector<Collider*> solids;  // in the compound's child order
    std::vector<Collider*> triggers;
    bool inBullet = false;
    std::uint64_t seenVersion = 0;  // the transform's pose version the body last agreed with
    glm::vec3 seenScale{1.0f};
    Pose previous, current;  // object poses at the last two ticks
};

struct ColliderState {
    WorldState* world = nullptr;  // while registered
    BodyState* body = nullptr;    // the body it rides on, once placed
    bool placed = false;
    // Registration order: the stable key that orders pairs and their callbacks.
    std::uint64_t serial = 0;
    PartInfo part;
    ColliderShape shape;
    std::unique_ptr<btCollisionObject> object;        // static colliders and triggers on bodies
    btTransform offset = btTransform::getIdentity();  // in its body's frame
    // Pose version of the collider's transform minus its body's, when placed: it changes only
    // when something between them moves.
    std::uint64_t seenVersion = 0;
    glm::vec3 seenScale{1.0f};
    std::vector<const Transform*> ancestry;  // parents when placed, to notice re-parenting
};

}  // namespace busway
