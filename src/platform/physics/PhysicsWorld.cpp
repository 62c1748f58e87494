#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/WorldState.h"

namespace busway {

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float fixedDelta) {
    state_->step(fixedDelta);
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
