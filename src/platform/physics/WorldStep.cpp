/*
 * Advances the physics world by one fixed delta and reports the touches that result. Poses changed
 * by code go into Bullet first, then Bullet steps, then the poses of dynamic bodies go back to
 * their transforms, and contacts are detected again at those final poses. The contact points are
 * reduced to one touch per collider pair, the tracker turns touches into events, and the events
 * reach scene objects last. contactsStale_ links one step to the next: it records whether
 * something has upset the contacts found at the end of the previous step.
 */
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/WorldState.h"

namespace busway {
namespace {

// A body's part stands for several colliders, and the contact's child index picks one from solids,
// whose order matches the children of the body's compound shape. An index outside the list, such
// as -1, gives nullptr, and gatherTouches drops that point.
Collider* colliderOf(const PartInfo& part, int childIndex) {
    if (part.kind != PartKind::Body) return part.collider;
    const auto& solids = part.body->solids;
    return childIndex >= 0 && static_cast<std::size_t>(childIndex) < solids.size()
               ? solids[static_cast<std::size_t>(childIndex)]
               : nullptr;
}

// One order of comparison is enough, because gatherTouches has already put the smaller key in
// keyA.
bool sameKey(const Touch& a, const Touch& b) {
    return a.keyA == b.keyA && a.keyB == b.keyB;
}

// A collider without a body counts as standing still, so the relative velocity in a collision with
// it comes from the other side alone.
glm::vec3 velocityAt(const Collider& collider, const glm::vec3& point) {
    const BodyState* body = collider.state().body;
    return body ? body->owner.pointVelocity(point) : glm::vec3(0.0f);
}

}  // namespace

void WorldState::step(float fixedDelta) {
    placePending();
    pushMovedTransforms();
    // Read only after the transforms are pushed, since pushing them can mark the contacts stale.
    dynamics_.contactsCurrent = !contactsStale_;
    // One step of exactly the fixed delta: no substeps, no interpolation inside Bullet.
    dynamics_.stepSimulation(fixedDelta, 0, fixedDelta);
    // Comes before detectContacts, so the touches describe where bodies and their triggers ended
    // the step, not where they began it.
    writeBack();
    dynamics_.detectContacts();
    // Cleared before dispatch, so a mark set while callbacks run carries over into the next step.
    contactsStale_ = false;
    gatherTouches();
    tracker_.update(
        touches_, [this](const Collider& a, const Collider& b) { return detectable(a, b); },
        events_);
    dispatch();
}

void WorldState::pushMovedTransforms() {
    // Rebuilt before anything is synced, because noteMovedSolid tests each moved solid against
    // this list.
    dynamicBounds_.clear();
    for (const PhysicsBody* b : bodies_) {
        const BodyState& s = b->state();
        if (s.isDynamic() && !s.solids.empty() && s.rigid->getBroadphaseHandle())
            dynamicBounds_.push_back(s.rigid->getBroadphaseHandle());
    }
    for (PhysicsBody* body : bodies_)
        syncBody(body->state());
    // Collected first and refreshed afterwards: a refresh can move colliders between lists, which
    // must not happen while statics_ is being walked.
    scratch_.clear();
    for (Collider* c : statics_)
        if (c->transform().poseVersion() != c->state().seenVersion) scratch_.push_back(c);
    for (Collider* c : scratch_)
        refreshPlacement(*c);
}

void WorldState::syncBody(BodyState& body) {
    // Done even when nothing moved, so a body that code leaves alone and Bullet does not drive
    // ends the step with equal previous and current poses.
    body.previous = body.current;
    const Transform& t = body.owner.transform();
    const std::uint64_t version = t.poseVersion();
    const bool moved = version != body.seenVersion;
    scratch_.clear();
    if (moved) {
        body.seenVersion = version;
        body.current = worldPose(t);
        const btTransform frame = body.frameFor(body.current);
        body.rigid->setWorldTransform(frame);
        if (body.isDynamic()) {
            // Teleported: it does not sweep from where it was.
            body.rigid->setInterpolationWorldTransform(frame);
            contactsStale_ = true;
        } else {
            // A kinematic body keeps its last pose as the one it came from, so Bullet sees how
            // fast code moved it.
            noteMovedSolid(*body.rigid);
        }
        // A new scale reaches the shape of each collider on the body, so all of them are queued.
        // The absolute value means a mere change of sign does not count.
        const glm::vec3 scale = glm::abs(t.lossyScale());
        if (scale != body.seenScale) {
            body.seenScale = scale;
            for (auto* list : {&body.solids, &body.triggers})
                scratch_.insert(scratch_.end(), list->begin(), list->end());
        }
    }
    // A body's collider stores its version minus the body's, so moving the whole body does not
    // look like a move of the collider on it. With the collider at 7 and the body at 5 the stored
    // value is 2; if both rise by one, 8 - 6 is still 2 and nothing is refreshed.
    if (scratch_.empty()) {
        for (auto* list : {&body.solids, &body.triggers})
            for (Collider* c : *list)
                if (c->transform().poseVersion() - version != c->state().seenVersion)
                    scratch_.push_back(c);
    }
    if (moved) updateBodyTriggers(body);
    if (scratch_.empty()) return;
    // Copied: a refresh may move colliders between lists.
    const std::vector<Collider*> changed = scratch_;
    for (Collider* c : changed)
        refreshPlacement(*c);
}

// Handles a changed collider in one of three ways: placed anew when its ancestry or scale differs,
// moved as an object of its own when it has no body, or shifted within its body.
void WorldState::refreshPlacement(Collider& collider) {
    ColliderState& cs = collider.state();
    const Transform& t = collider.transform();
    if (ancestryOf(t) != cs.ancestry || glm::abs(t.lossyScale()) != cs.seenScale) {
        replace(collider);
        return;
    }
    BodyState* body = cs.body;
    if (!body) {
        // Without a body the version is stored as it is, which is what pushMovedTransforms
        // compares it with.
        cs.seenVersion = t.poseVersion();
        cs.object->setWorldTransform(staticFrame(collider));
        dynamics_.updateSingleAabb(cs.object.get());
        if (!collider.isTrigger()) noteMovedSolid(*cs.object);
        return;
    }
    // A shift within a body marks the contacts stale outright, with no test of bounds.
    contactsStale_ = true;
    // Must stay the same difference that syncBody checks, or the collider would be refreshed on
    // every step.
    cs.seenVersion = t.poseVersion() - body->owner.transform().poseVersion();
    cs.offset = offsetOnBody(collider, *body);
    if (!collider.isTrigger()) {
        // The place in solids doubles as the child index in the compound, so the two must keep the
        // same order.
        const auto at = std::find(body->solids.begin(), body->solids.end(), &collider);
        body->compound.updateChildTransform(static_cast<int>(at - body->solids.begin()), cs.offset);
        body->configure(dynamics_.getGravity());
    }
    updateBodyTriggers(*body);
}

void WorldState::noteMovedSolid(const btCollisionObject& moved) {
    if (contactsStale_ || moved.getCollisionShape() == &emptyShape_) return;
    // Where it was (as the broadphase last saw it) and where it is now, with the margin within
    // which Bullet makes contacts.
    btVector3 low, high;
    moved.getCollisionShape()->getAabb(moved.getWorldTransform(), low, high);
    if (const btBroadphaseProxy* seen = moved.getBroadphaseHandle()) {
        low.setMin(seen->m_aabbMin);
        high.setMax(seen->m_aabbMax);
    }
    // With a threshold of 0.02, a box whose top is at 1.00 is tested up to 1.02, so a dynamic body
    // whose bounds start at 1.01 still marks the contacts stale.
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold,
                           gContactBreakingThreshold);
    low -= margin;
    high += margin;
    for (const btBroadphaseProxy* dynamic : dynamicBounds_) {
        if (TestAabbAgainstAabb2(low, high, dynamic->m_aabbMin, dynamic->m_aabbMax)) {
            contactsStale_ = true;
            return;
        }
    }
}

void WorldState::writeBack() {
    for (PhysicsBody* body : bodies_) {
        BodyState& s = body->state();
        if (!s.isDynamic()) continue;
        s.current = s.objectPose();
        Transform& t = body->transform();
        t.setPosition(s.current.position);
        t.setRotation(s.current.rotation);
        // Read after both setters, so the next syncBody does not take the simulation's own move
        // for a teleport.
        s.seenVersion = t.poseVersion();
        updateBodyTriggers(s);
    }
}

void WorldState::gatherTouches() {
    touches_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher_.getManifoldByIndexInternal(i);
        const PartInfo& part0 = partOf(*m.getBody0());
        const PartInfo& part1 = partOf(*m.getBody1());
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            Collider* c0 = colliderOf(part0, p.m_index0);
            Collider* c1 = colliderOf(part1, p.m_index1);
            if (!c0 || !c1) continue;
            Touch touch{c0,
                        c1,
                        c0->state().serial,
                        c1->state().serial,
                        p.getDistance(),
                        toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                        toGlm(p.m_normalWorldOnB)};
            // The smaller serial goes first, so a pair has the same keys whichever way round
            // Bullet reports it. The normal points from b towards a and has to turn with the swap:
            // keys 9 and 4 with normal (0, 1, 0) become 4 and 9 with (0, -1, 0).
            if (touch.keyA > touch.keyB) {
                std::swap(touch.a, touch.b);
                std::swap(touch.keyA, touch.keyB);
                touch.normal = -touch.normal;
            }
            touches_.push_back(touch);
        }
    }
    std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    });
    // One touch per pair: its deepest point (the first of equals, in Bullet's stable order).
    std::size_t kept = 0;
    // Compacts in place: kept never passes i, so no unread touch is overwritten. Distances are
    // negative in penetration, so of -0.01, -0.03 and -0.03 for one pair the second is kept.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (kept > 0 && sameKey(touches_[kept - 1], touches_[i])) {
            if (touches_[i].distance < touches_[kept - 1].distance)
                touches_[kept - 1] = touches_[i];
        } else {
            touches_[kept++] = touches_[i];
        }
    }
    touches_.resize(kept);
}

// Passes a pair when at least one side is a solid collider on a dynamic body. A trigger does not
// qualify through the body it sits on, so two triggers never pass.
bool WorldState::detectable(const Collider& a, const Collider& b) const {
    auto dynamicSolid = [](const Collider& c) {
        const BodyState* body = c.state().body;
        return !c.isTrigger() && body && body->isDynamic();
    };
    return dynamicSolid(a) || dynamicSolid(b);
}

void WorldState::dispatch() {
    for (const ContactEvent& event : events_) {
        deliver(event, true);
        deliver(event, false);
    }
}

// Tells one side of the event about the other: first the collider's own object, then the object of
// its body when that is a different one.
void WorldState::deliver(const ContactEvent& event, bool firstSide) {
    const Ref<Collider>& self = firstSide ? event.first : event.second;
    const Ref<Collider>& other = firstSide ? event.second : event.first;
    const std::uint64_t selfKey = firstSide ? event.firstKey : event.secondKey;
    const std::uint64_t otherKey = firstSide ? event.secondKey : event.firstKey;
    // A collider that an earlier callback of this step disabled, deactivated or destroyed (or
    // that left and came back) takes part in no more of them.
    auto present = [this](const Ref<Collider>& c, std::uint64_t key) {
        const Collider* collider = c.get();
        return collider && collider->isLive() && collider->state().world == this &&
               collider->state().serial == key;
    };
    auto bothPresent = [&] { return present(self, selfKey) && present(other, otherKey); };

    Engine& engine = Engine::current();
    auto call = [&](SceneObject& target) {
        using Kind = ContactEvent::Kind;
        if (event.kind == Kind::CollisionEnter) {
            // The stored normal points towards the first collider, so it is flipped for the
            // second; each side receives a normal pointing towards itself.
            const glm::vec3 normal = firstSide ? event.normal : -event.normal;
            Collision collision{other.get(), other->attachedBody(), event.point, normal,
                                velocityAt(*self, event.point) - velocityAt(*other, event.point)};
            engine.callCollisionHook(target, collision);
            return;
        }
        const unsigned hook = event.kind == Kind::TriggerEnter  ? kHookTriggerEnter
                              : event.kind == Kind::TriggerStay ? kHookTriggerStay
                                                                : kHookTriggerExit;
        engine.callTriggerHook(target, hook, *other);
    };

    // Checked anew for each side, since the callbacks for the first may have removed either
    // collider.
    if (!bothPresent()) return;
    call(self->object());
    const BodyState* body = self->state().body;
    if (!body || &body->owner.object() == &self->object() || !bothPresent()) return;
    call(body->owner.object());
}

}  // namespace busway
