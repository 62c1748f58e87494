#include "platform/physics/PhysicsBody.h"
#include "platform/physics/WorldState.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace busway {
namespace {

// The closest hit, skipping one body's parts and (unless asked) triggers; it remembers which
// child of a body's compound was hit so the answer names the collider.
class NearestHit : public btCollisionWorld::ClosestRayResultCallback {
  public:
    NearestHit(const btVector3& from, const btVector3& to, const BodyState* ignore,
               bool hitTriggers)
        : ClosestRayResultCallback(from, to), ignore_(ignore), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PartInfo& part = partOf(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (ignore_ && part.body == ignore_) return false;
        return hitTriggers_ || !part.trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // Bullet reports only hits nearer than the nearest so far, so the last one counts.
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int child = -1;

  private:
    const BodyState* ignore_;
    bool hitTriggers_;
};

}  // namespace

std::optional<RaycastHit> WorldState::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance, const PhysicsBody* ignore,
                                              bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction * (maxDistance / length));
    NearestHit nearest(from, to, ignore ? &ignore->state() : nullptr, hitTriggers);
    // Bullet's default ray test lands millimetres off large boxes (or misses them); the convex
    // cast is exact, and wheels and walkers rest on these hits.
    nearest.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    dynamics_.rayTest(from, to, nearest);
    if (!nearest.hasHit()) return std::nullopt;

    const PartInfo& part = partOf(*nearest.m_collisionObject);
    Collider* collider = part.collider;
    if (part.kind == PartKind::Body) {
        const auto& solids = part.body->solids;
        if (nearest.child < 0 || static_cast<std::size_t>(nearest.child) >= solids.size())
            return std::nullopt;
        collider = solids[static_cast<std::size_t>(nearest.child)];
    }
    RaycastHit hit;
    hit.collider = collider;
    hit.body = part.body ? &part.body->owner : nullptr;
    hit.point = toGlm(nearest.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(nearest.m_hitNormalWorld));
    hit.distance = nearest.m_closestHitFraction * maxDistance;
    return hit;
}

}  // namespace busway
