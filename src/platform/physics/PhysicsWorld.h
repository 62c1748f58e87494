#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "platform/core/EngineSystem.h"

namespace busway {

class Collider;
class PhysicsBody;
class WorldState;

struct RaycastHit {
    Collider* collider = nullptr;
    PhysicsBody* body = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The physics world (Bullet inside). At each fixed step, after the scripts' onPhysicsStep: moved
// transforms are pushed into their bodies and colliders, the world advances one step, poses are
// written back, then trigger and contact callbacks run by the rules of design.md's "Physics",
// for the poses the step left behind. Bodies and colliders join in onEnable and leave in
// onDisable (so scene unloads and destroys take them out).
class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void physicsStep(float fixedDelta) override;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    // Nearest solid (and, if asked, trigger) collider along the ray, skipping `ignore`'s colliders.
    // It sees the world as the last step left it, plus colliders enabled since.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, const PhysicsBody* ignore = nullptr,
                                      bool hitTriggers = false) const;

    WorldState& state() { return *state_; }

    // Wall-clock milliseconds the last step took, callbacks included (for the developer's
    // overlay; nothing in the game reads it).
    double lastStepMilliseconds() const { return lastStepMilliseconds_; }

  private:
    std::unique_ptr<WorldState> state_;
    double lastStepMilliseconds_ = 0;
};

}  // namespace busway
