/*
 * Keeps Bullet's objects in line with the bodies and colliders that have joined. place gives a
 * collider one of three homes: a child of the nearest body's compound, a trigger object riding on
 * that body, or a static object of its own; unplace undoes this. A joining body adopts the
 * colliders below it, and a leaving one queues its colliders in pending_ until placePending. A
 * change to a body's solids, offsets or kinematic flag goes through rebuildBody, which takes it
 * out of Bullet and adds it again. Changes of membership mark contactsStale_, so that contacts are
 * found afresh.
 */
#include "platform/physics/WorldState.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace busway {
namespace {

// Two touching colliders share the average of their friction and of their bounciness.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

const PartInfo& partOfProxy(const btBroadphaseProxy* proxy) {
    return partOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// A trigger on a dynamic body also has part.body set, so the kind must be tested as well.
bool isDynamicSolid(const PartInfo& part) {
    return part.kind == PartKind::Body && part.body->isDynamic();
}

// Without a body the version counts as 0, so place can subtract it in either case.
std::uint64_t bodyVersion(const BodyState* body) {
    return body ? body->owner.transform().poseVersion() : 0;
}

// A body's compound of solids is on layer 0; a trigger or a static collider is on its own.
int layerOf(const PartInfo& part) {
    return part.collider ? part.collider->layer() : 0;
}

}  // namespace

std::vector<const Transform*> ancestryOf(const Transform& transform) {
    std::vector<const Transform*> parents;
    for (const Transform* t = transform.parent(); t; t = t->parent())
        parents.push_back(t);
    return parents;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    const PartInfo& a = partOfProxy(proxy0);
    const PartInfo& b = partOfProxy(proxy1);
    if (a.body == b.body) return false;  // one body, or neither has one
    if (layerOf(a) != layerOf(b)) return false;
    // A body with no solids is in the world with the empty shape and has nothing to touch; its
    // triggers are separate objects with their own pairs.
    for (const PartInfo* p : {&a, &b})
        if (p->kind == PartKind::Body && p->body->solids.empty()) return false;
    // Reached only when at least one side has a body, so a static trigger does not pair with a
    // static collider. A trigger needs no dynamic partner: a kinematic body is enough.
    if (a.trigger || b.trigger) return true;
    return isDynamicSolid(a) || isDynamicSolid(b);
}

WorldState::WorldState() {
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    dynamics_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders sleep; the few moved by code get their bounds updated when they move.
    dynamics_.setForceUpdateAllAabbs(false);
    // These two hooks are Bullet globals, shared by all worlds in the process. Bullet's own rule
    // multiplies: frictions 0.4 and 0.8 would give 0.32, where the average gives 0.6.
    gCalculateCombinedFrictionCallback = &averageFriction;
    gCalculateCombinedRestitutionCallback = &averageBounciness;
}

// Each removal shrinks its list, which ends the loops. Bodies go first and queue their colliders
// in pending_; removeCollider then clears them from there as well.
WorldState::~WorldState() {
    while (!bodies_.empty())
        removeBody(*bodies_.back());
    while (!colliders_.empty())
        removeCollider(*colliders_.back());
}

glm::vec3 WorldState::gravity() const {
    return toGlm(dynamics_.getGravity());
}

void WorldState::setGravity(const glm::vec3& gravity) {
    dynamics_.setGravity(toBt(gravity));
}

void WorldState::addBody(PhysicsBody& body) {
    BodyState& s = body.state();
    // Set before adoptSubtree runs, because nearestBody accepts only bodies whose world is this
    // one.
    s.world = this;
    const Transform& t = body.transform();
    // Both poses start equal, so drawing between ticks does not sweep in from an older place.
    s.current = s.previous = worldPose(t);
    s.seenVersion = t.poseVersion();
    s.seenScale = glm::abs(t.lossyScale());
    const btTransform frame = s.frameFor(s.current);
    s.rigid->setWorldTransform(frame);
    // Bullet works out a kinematic body's velocity from the gap between these two transforms;
    // setting both keeps the placing from counting as motion.
    s.rigid->setInterpolationWorldTransform(frame);
    bodies_.push_back(&body);
    rebuildBody(s);
    adoptSubtree(body.object());
}

void WorldState::removeBody(PhysicsBody& body) {
    BodyState& s = body.state();
    if (s.inBullet) dynamics_.removeRigidBody(s.rigid.get());
    s.inBullet = false;
    // Trigger objects and compound children hold raw pointers to the colliders' shapes, so both go
    // before the loop below releases those shapes.
    for (Collider* c : s.triggers)
        removeObject(c->state().object);
    while (s.compound.getNumChildShapes() > 0)
        s.compound.removeChildShapeByIndex(s.compound.getNumChildShapes() - 1);
    // Its colliders find their new place (an outer body, or none) before the next step; most are
    // about to leave too, as they usually go with the body's object.
    for (auto* list : {&s.solids, &s.triggers}) {
        for (Collider* c : *list) {
            ColliderState& cs = c->state();
            cs.shape = {};
            cs.body = nullptr;
            cs.placed = false;
            // If the body joins again before the queue is served, adoptSubtree finds the collider
            // unplaced, and unplace takes it off the queue, so it is not placed twice.
            pending_.push_back(c);
        }
        list->clear();
    }
    s.rigid->setLinearVelocity(btVector3(0, 0, 0));
    s.rigid->setAngularVelocity(btVector3(0, 0, 0));
    s.rigid->clearForces();
    s.world = nullptr;
    std::erase(bodies_, &body);
    contactsStale_ = true;
}

void WorldState::addCollider(Collider& collider) {
    ColliderState& cs = collider.state();
    cs.world = this;
    // Only joining hands out a serial, so a rebuilt or re-placed collider keeps its rank among
    // pairs, while one that leaves and returns ranks last.
    cs.serial = ++nextSerial_;
    colliders_.push_back(&collider);
    place(collider);
}

void WorldState::removeCollider(Collider& collider) {
    unplace(collider);
    tracker_.forget(collider);
    std::erase(colliders_, &collider);
    collider.state().world = nullptr;
}

void WorldState::rebuildCollider(Collider& collider, bool restartPairs) {
    replace(collider);
    if (restartPairs) tracker_.forget(collider);
}

void WorldState::bodySettingsChanged(PhysicsBody& body) {
    body.state().configure(dynamics_.getGravity());
}

void WorldState::kinematicChanged(PhysicsBody& body) {
    BodyState& s = body.state();
    // Moved by code since the last step (a bus put into its bay, then locked): it stops there.
    const Transform& t = body.transform();
    // With an unchanged version the Bullet body's own pose stands, and the transform is not read
    // back.
    if (t.poseVersion() != s.seenVersion) s.rigid->setWorldTransform(s.frameFor(worldPose(t)));
    s.rigid->setInterpolationWorldTransform(s.rigid->getWorldTransform());
    s.rigid->setLinearVelocity(btVector3(0, 0, 0));
    s.rigid->setAngularVelocity(btVector3(0, 0, 0));
    s.rigid->clearForces();
    // Bullet asks the pair filter when a pair forms, not again later. Leaving and rejoining makes
    // it judge the body's pairs by the new flag.
    rebuildBody(s);
    updateBodyTriggers(s);
    s.current = s.previous = s.objectPose();
}

// The component must already hold the new centre, because offsetOnBody reads it from there. The
// frame moves to the new centre and the colliders' offsets shift the other way, so they stay put
// in the world.
void WorldState::centerOfMassChanged(PhysicsBody& body, const Pose& objectPose) {
    BodyState& s = body.state();
    const btTransform frame = s.frameFor(objectPose);
    s.rigid->setWorldTransform(frame);
    s.rigid->setInterpolationWorldTransform(frame);
    refreshOffsets(s);
}

// The search starts at the collider's own object, so a body there wins over one on a parent.
// Bodies outside this world are passed over, and null means the collider is static.
BodyState* WorldState::nearestBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& component : t->object().components())
            if (auto* body = dynamic_cast<PhysicsBody*>(component.get());
                body && body->state().world == this)
                return &body->state();
    return nullptr;
}

btTransform WorldState::offsetOnBody(const Collider& collider, const BodyState& body) const {
    const Transform& t = collider.transform();
    btTransform relative = btTransform::getIdentity();
    // On the body's own object the relative pose is exactly the identity, so rounding from a trip
    // through world poses is avoided.
    if (&collider.object() != &body.owner.object()) {
        const Pose b = worldPose(body.owner.transform());
        const Pose own = worldPose(t);
        const glm::quat back = glm::inverse(b.rotation);
        relative = toBt(Pose{back * (own.position - b.position), back * own.rotation});
    }
    // With the centre of mass at (0, -0.5, 0), a collider centred on the body's origin gets the
    // offset (0, 0.5, 0).
    const btTransform fromCenterOfMass(btQuaternion::getIdentity(),
                                       toBt(-body.owner.centerOfMass()));
    // The scale keeps its sign here, though the shape is built from its absolute value: centre (1,
    // 0, 0) under scale (-2, 1, 1) lands at (-2, 0, 0), on the mirrored side.
    const btTransform centre(btQuaternion::getIdentity(), toBt(collider.center() * t.lossyScale()));
    return fromCenterOfMass * relative * centre;
}

btTransform WorldState::staticFrame(const Collider& collider) const {
    const Transform& t = collider.transform();
    return toBt(worldPose(t)) *
           btTransform(btQuaternion::getIdentity(), toBt(collider.center() * t.lossyScale()));
}

// The collider must not be placed already, or it would be entered twice; replace calls unplace
// first.
void WorldState::place(Collider& collider) {
    ColliderState& cs = collider.state();
    const Transform& t = collider.transform();
    BodyState* body = nearestBody(collider);
    cs.body = body;
    cs.placed = true;
    cs.ancestry = ancestryOf(t);
    cs.seenScale = glm::abs(t.lossyScale());
    // The body's own movement cancels out: versions 7 and 5 give 2, and still 2 once both have
    // risen by one.
    cs.seenVersion = t.poseVersion() - bodyVersion(body);
    cs.shape = buildColliderShape(collider, cs.seenScale, body != nullptr);
    contactsStale_ = true;
    // A collider without a shape still counts as placed but has no object and no compound child,
    // so unplace only resets its state.
    if (!cs.shape) return;

    if (!body) {
        // Filled in before the object is added, since adding it can already call the pair filter,
        // which reads the part.
        cs.part = {PartKind::Static, nullptr, &collider, collider.isTrigger()};
        addObject(collider, staticFrame(collider), true);
        statics_.push_back(&collider);
    } else if (collider.isTrigger()) {
        cs.part = {PartKind::BodyTrigger, body, &collider, true};
        cs.offset = offsetOnBody(collider, *body);
        addObject(collider, body->rigid->getWorldTransform() * cs.offset, false);
        body->triggers.push_back(&collider);
    } else {
        cs.offset = offsetOnBody(collider, *body);
        body->compound.addChildShape(cs.offset, cs.shape.shape.get());
        // The list and the compound's children must keep the same order: a raycast turns the child
        // index it hit into a collider through this list.
        body->solids.push_back(&collider);
        rebuildBody(*body);
    }
}

void WorldState::unplace(Collider& collider) {
    ColliderState& cs = collider.state();
    // An unplaced collider may still be queued, and leaving it there would let placePending place
    // one that has left.
    if (!cs.placed) {
        std::erase(pending_, &collider);
        return;
    }
    BodyState* body = cs.body;
    if (cs.object) {
        removeObject(cs.object);
        std::erase(body ? body->triggers : statics_, &collider);
    } else if (body && cs.shape) {
        // Bullet moves the last child into the gap; the list follows it.
        const auto at = std::find(body->solids.begin(), body->solids.end(), &collider);
        const int index = static_cast<int>(at - body->solids.begin());
        body->compound.removeChildShapeByIndex(index);
        // Removing a child by index does not shrink the compound's bounds, so they are worked out
        // again here.
        body->compound.recalculateLocalAabb();
        *at = body->solids.back();
        // Removing A from A, B, C leaves C, B in both the list and the compound. If the collider
        // is the last one, the copy changes nothing and it is just popped.
        body->solids.pop_back();
        rebuildBody(*body);
    }
    // Released last, when neither an object nor the compound points to the shape any more.
    cs.shape = {};
    cs.body = nullptr;
    cs.placed = false;
    contactsStale_ = true;
}

void WorldState::replace(Collider& collider) {
    unplace(collider);
    place(collider);
}

void WorldState::adoptSubtree(SceneObject& object) {
    for (Collider* c : object.getAll<Collider>()) {
        const ColliderState& cs = c->state();
        // Colliders under a nested body keep that body as their nearest and are left alone.
        if (cs.world == this && (!cs.placed || nearestBody(*c) != cs.body)) replace(*c);
    }
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        adoptSubtree(object.transform().child(i).object());
}

void WorldState::placePending() {
    if (pending_.empty()) return;
    std::vector<Collider*> waiting;
    waiting.swap(pending_);
    // Queued colliders were already detached by removeBody, so place is enough without unplace.
    for (Collider* c : waiting)
        place(*c);
}

void WorldState::rebuildBody(BodyState& body) {
    if (body.inBullet) dynamics_.removeRigidBody(body.rigid.get());
    // Bullet needs some shape even for a body without solids. The swap is made while the body is
    // out of the world, so that its broadphase entry is made anew from the new shape.
    body.rigid->setCollisionShape(body.solids.empty() ? static_cast<btCollisionShape*>(&emptyShape_)
                                                      : &body.compound);
    // Comes before the body is added, because Bullet reads its flags at that moment.
    body.configure(dynamics_.getGravity());
    dynamics_.addRigidBody(body.rigid.get());
    body.inBullet = true;
    contactsStale_ = true;
}

void WorldState::refreshOffsets(BodyState& body) {
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
        ColliderState& cs = body.solids[i]->state();
        cs.offset = offsetOnBody(*body.solids[i], body);
        // Passing false puts off the bounds, which are then worked out once after the loop rather
        // than for each child.
        body.compound.updateChildTransform(static_cast<int>(i), cs.offset, false);
    }
    body.compound.recalculateLocalAabb();
    for (Collider* c : body.triggers)
        c->state().offset = offsetOnBody(*c, body);
    rebuildBody(body);
    updateBodyTriggers(body);
}

void WorldState::updateBodyTriggers(BodyState& body) {
    const btTransform& frame = body.rigid->getWorldTransform();
    for (Collider* c : body.triggers)
        c->state().object->setWorldTransform(frame * c->state().offset);
}

void WorldState::addObject(Collider& collider, const btTransform& frame, bool isStatic) {
    ColliderState& cs = collider.state();
    cs.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *cs.object;
    object.setCollisionShape(cs.shape.shape.get());
    // Bullet keeps this bare address, so the collider's state must stay where it is while the
    // object exists.
    object.setUserPointer(&cs.part);
    object.setWorldTransform(frame);
    object.setFriction(collider.friction());
    object.setRestitution(collider.bounciness());
    int flags =
        isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps with a trigger are still found, but the solver does not push anything apart for
    // them.
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    dynamics_.addCollisionObject(&object);
    // Bullet skips sleeping objects when it refreshes bounds. A trigger on a body must stay awake,
    // as its frame changes whenever the body moves.
    if (isStatic)
        object.setActivationState(ISLAND_SLEEPING);
    else
        object.forceActivationState(DISABLE_DEACTIVATION);
}

// Leaves the caller's pointer null, which is how unplace tells that a collider has no object of
// its own.
void WorldState::removeObject(std::unique_ptr<btCollisionObject>& object) {
    dynamics_.removeCollisionObject(object.get());
    object.reset();
}

}  // namespace busway
