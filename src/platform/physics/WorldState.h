#pragma once

// The Bullet world behind PhysicsWorld; private to src/platform/physics.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsParts.h"
#include "platform/physics/PhysicsWorld.h"

namespace busway {

// The parents of a transform, nearest first.
std::vector<const Transform*> ancestryOf(const Transform& transform);

// Bullet's world, with one change: the contacts a step starts from were already found at the end
// of the previous step (for the callbacks), so the step looks again only when something moved or
// changed since.
class StepWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    bool contactsCurrent = false;

    void performDiscreteCollisionDetection() override {
        if (!contactsCurrent) detectContacts();
    }
    void detectContacts() { btDiscreteDynamicsWorld::performDiscreteCollisionDetection(); }
};

// Which Bullet objects may form pairs: never two parts of one body, never two without a body,
// and two solids only when one is a dynamic body.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

class WorldState {
  public:
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    void addBody(PhysicsBody& body);
    void removeBody(PhysicsBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // Builds the collider again (shape, trigger flag); its pairs are kept unless `restartPairs`.
    void rebuildCollider(Collider& collider, bool restartPairs);
    // Mass, damping or gravity changed.
    void bodySettingsChanged(PhysicsBody& body);
    void kinematicChanged(PhysicsBody& body);
    // The centre of mass moved; the object stays at `objectPose`.
    void centerOfMassChanged(PhysicsBody& body, const Pose& objectPose);

    void step(float fixedDelta);
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, const PhysicsBody* ignore,
                                      bool hitTriggers) const;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

  private:
    // Membership (WorldState.cpp).
    BodyState* nearestBody(const Collider& collider) const;
    void place(Collider& collider);
    void unplace(Collider& collider);
    void replace(Collider& collider);
    void adoptSubtree(SceneObject& object);
    void placePending();
    void rebuildBody(BodyState& body);
    void refreshOffsets(BodyState& body);
    void updateBodyTriggers(BodyState& body);
    btTransform offsetOnBody(const Collider& collider, const BodyState& body) const;
    btTransform staticFrame(const Collider& collider) const;
    // The collider's own Bullet object, static or riding on a body.
    void addObject(Collider& collider, const btTransform& frame, bool isStatic);
    void removeObject(std::unique_ptr<btCollisionObject>& object);

    // Stepping (WorldStep.cpp).
    void pushMovedTransforms();
    void syncBody(BodyState& body);
    void refreshPlacement(Collider& collider);
    // Code moved a solid that is not dynamic: the contacts the step starts from need finding
    // again only if it was or is near a dynamic body.
    void noteMovedSolid(const btCollisionObject& moved);
    void writeBack();
    // Bullet's default pools hold 4096 contact manifolds and algorithms (4 MB); a town with a
    // few moving bodies touches far fewer, and past a pool Bullet allocates on the heap.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    void gatherTouches();
    void dispatch();
    void deliver(const ContactEvent& event, bool firstSide);
    bool detectable(const Collider& a, const Collider& b) const;

    // Declared before the Bullet world, which uses them until it is gone.
    PairFilter filter_;
    btEmptyShape emptyShape_;
    btDefaultCollisionConfiguration configuration_{poolSizes()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    StepWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};

    std::vector<PhysicsBody*> bodies_;  // in the order they joined
    std::vector<Collider*> colliders_;  // every registered one
    std::vector<Collider*> statics_;
    std::vector<Collider*> pending_;  // registered, waiting for a place (their body left)
    std::uint64_t nextSerial_ = 0;
    // Something moved or changed since contacts were last found, in a way the solver must see.
    bool contactsStale_ = true;

    ContactTracker tracker_;
    std::vector<Touch> touches_;
    std::vector<ContactEvent> events_;
    std::vector<Collider*> scratch_;
    std::vector<const btBroadphaseProxy*> dynamicBounds_;  // of the dynamic bodies, this step
};

}  // namespace busway
