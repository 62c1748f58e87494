/*
 * Passes the public physics calls on to WorldState, which does the work on the Bullet world, and
 * times each step on the way.
 */
#include "platform/physics/PhysicsWorld.h"

#include <chrono>

#include "platform/physics/WorldState.h"

namespace busway {

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {}

// Defined here, where WorldState is complete: the header only forward-declares it, and a
// unique_ptr cannot delete an incomplete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float fixedDelta) {
    // A steady clock is not shifted by changes to the system time, so the difference is a true
    // duration.
    const auto start = std::chrono::steady_clock::now();
    state_->step(fixedDelta);
    lastStepMilliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

glm::vec3 PhysicsWorld::gravity() const {
    return state_->gravity();
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    state_->setGravity(gravity);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, const PhysicsBody* ignore,
                                                bool hitTriggers) const {
    return state_->raycast(origin, direction, maxDistance, ignore, hitTriggers);
}

}  // namespace busway
