#include "platform/character/CharacterMover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace busway {
namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Kept between the capsule and what it walks into, so the next step's rays start clear of it.
constexpr float kSkin = 0.02f;
// Anything taller than a step by more than this is a wall; ground probes start above it.
constexpr float kStepTolerance = 0.01f;
constexpr float kProbeLift = 0.05f;
constexpr float kMinMove = 1e-3f;
// Wall rays also run along the capsule's sides, this share of the radius out from its axis.
constexpr float kSideRayOffset = 0.7f;
// Surfaces whose normal rises more than this (slopes under about 50 degrees) are walked on.
constexpr float kWalkableNormalY = 0.64f;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

float yawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// The way the object faces on the ground (+Z when it looks straight up or down).
glm::vec3 headingOf(const Transform& t) {
    const glm::vec3 facing = flat(t.forward());
    return glm::dot(facing, facing) > 1e-8f ? glm::normalize(facing) : glm::vec3(0, 0, 1);
}

}  // namespace

glm::vec3 viewRelativeMove(glm::vec2 stick, const Transform* view) {
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    if (view) {
        const glm::vec3 viewRight = flat(view->right());
        if (glm::dot(viewRight, viewRight) > 1e-8f) {
            right = glm::normalize(viewRight);
            const glm::vec3 viewForward = flat(view->forward());
            forward = glm::dot(viewForward, viewForward) > 1e-8f ? glm::normalize(viewForward)
                                                                 : glm::cross(right, kUp);
        }
    }
    return stick.y * forward + stick.x * right;
}

void CharacterMover::describe(Describe<CharacterMover>& d) {
    d.field("walkSpeed", &CharacterMover::walkSpeed);
    d.field("turnSpeed", &CharacterMover::turnSpeed);
    d.field("stepHeight", &CharacterMover::stepHeight);
}

void CharacterMover::setMove(const glm::vec3& worldMove) {
    move_ = flat(worldMove);
}

void CharacterMover::onCreate() {
    if (!object().get<PhysicsBody>()) object().addComponent<PhysicsBody>();
    if (!object().get<CapsuleCollider>()) {
        auto& capsule = object().addComponent<CapsuleCollider>();
        capsule.setCenter({0.0f, capsule.height() * 0.5f, 0.0f});
    }
}

void CharacterMover::onEnable() {
    // Only the mover moves it; a dynamic capsule would topple.
    if (auto* body = object().get<PhysicsBody>()) body->setKinematic(true);
    fallSpeed_ = 0.0f;
    grounded_ = false;
    velocity_ = glm::vec3(0.0f);
}

CharacterMover::Shape CharacterMover::shape() const {
    const auto* capsule = object().get<CapsuleCollider>();
    if (!capsule) return {0.5f, 2.0f, 0.0f};
    // Its height includes the end caps and can be authored below 2 x radius.
    const float height = std::max(capsule->height(), 2.0f * capsule->radius());
    return {capsule->radius(), height, capsule->center().y - height * 0.5f};
}

void CharacterMover::onPhysicsStep() {
    const float seconds = Time::delta();
    if (seconds <= 0.0f) return;
    const PhysicsWorld& world = Engine::current().system<PhysicsWorld>();
    const Shape capsule = shape();
    turn(seconds);

    Transform& t = transform();
    const glm::vec3 start = t.position() + kUp * capsule.bottom;
    glm::vec3 feet = start;
    const float push = std::min(glm::length(move_), 1.0f);
    if (push > kMinMove) {
        const glm::vec3 heading = headingOf(t);
        const float facing = std::max(0.0f, glm::dot(heading, glm::normalize(move_)));
        feet += sweep(world, feet, heading * (walkSpeed * push * facing * seconds), capsule);
    }
    settle(world, feet, seconds, capsule);
    t.setPosition(feet - kUp * capsule.bottom);
    velocity_ = (feet - start) / seconds;
}

void CharacterMover::turn(float seconds) {
    if (glm::length(move_) <= kMinMove) return;
    Transform& t = transform();
    const float current = yawOf(headingOf(t));
    const float gap = std::remainder(yawOf(move_) - current, 360.0f);
    const float maxTurn = turnSpeed * seconds;
    const float yaw = current + std::clamp(gap, -maxTurn, maxTurn);
    t.setRotation(glm::angleAxis(glm::radians(yaw), kUp));
}

// How far the capsule gets along `displacement` (horizontal) before something solid stops it;
// what is left after a hit slides along the obstacle once. Each ray's hit is taken as a plane,
// so the capsule stops where its side, not the ray, meets it.
glm::vec3 CharacterMover::sweep(const PhysicsWorld& world, const glm::vec3& feet,
                                glm::vec3 displacement, const Shape& shape) const {
    const PhysicsBody* self = object().get<PhysicsBody>();
    // Below the lowest ray lies what the capsule may step onto.
    const float low = std::min(stepHeight + kStepTolerance, shape.height * 0.5f);
    const std::array<float, 3> heights{low, shape.height * 0.5f, shape.height - shape.radius};
    const std::array<float, 3> sides{0.0f, -kSideRayOffset, kSideRayOffset};

    glm::vec3 travelled{0.0f};
    for (int pass = 0; pass < 2; ++pass) {
        const float length = glm::length(displacement);
        if (length < 1e-6f) break;
        const glm::vec3 direction = displacement / length;
        const glm::vec3 across = glm::cross(kUp, direction);
        float allowed = length;
        glm::vec3 wall{0.0f};
        for (float height : heights) {
            const glm::vec3 axis = feet + travelled + kUp * height;
            for (float side : sides) {
                const glm::vec3 origin = axis + across * (side * shape.radius);
                const auto hit =
                    world.raycast(origin, direction, length + shape.radius + kSkin, self);
                // A slope gentle enough to walk is left to the ground probes.
                if (!hit || hit->normal.y > kWalkableNormalY) continue;
                const glm::vec3 facing = flat(hit->normal);
                if (glm::dot(facing, facing) < 1e-8f) continue;  // a ceiling
                const glm::vec3 normal = glm::normalize(facing);
                const float closing = -glm::dot(direction, normal);
                if (closing < 1e-4f) continue;  // running along it or away from it
                const float gap = glm::dot(axis - hit->point, normal) - shape.radius - kSkin;
                if (gap / closing < allowed) {
                    allowed = gap / closing;
                    wall = normal;
                }
            }
        }
        const float free = std::clamp(allowed, 0.0f, length);
        travelled += direction * free;
        if (free >= length) break;
        // Slide: what is left, without the part that runs into the obstacle.
        const glm::vec3 left = direction * (length - free);
        displacement = left - wall * glm::dot(left, wall);
    }
    return travelled;
}

// Onto the highest ground under the capsule within a step up or (when it stood) a step down;
// with none there it falls.
void CharacterMover::settle(const PhysicsWorld& world, glm::vec3& feet, float seconds,
                            const Shape& shape) {
    const PhysicsBody* self = object().get<PhysicsBody>();
    const float gravity = world.gravity().y;
    const float fallThisStep = std::max(0.0f, -(fallSpeed_ + gravity * seconds) * seconds);
    const float below = grounded_ ? std::max(stepHeight, fallThisStep) : fallThisStep;
    const float top = stepHeight + kProbeLift;

    const glm::vec3 heading = headingOf(transform());
    const glm::vec3 across = glm::cross(kUp, heading);
    const float spread = shape.radius * 0.5f;
    const std::array<glm::vec3, 5> offsets{glm::vec3(0.0f), heading * spread, -heading * spread,
                                           across * spread, -across * spread};
    bool found = false;
    float ground = 0.0f;
    for (const glm::vec3& offset : offsets) {
        const auto hit = world.raycast(feet + offset + kUp * top, -kUp, top + below, self);
        // Too high to step onto: the wall rays keep the capsule off it.
        if (!hit || hit->point.y > feet.y + stepHeight + kStepTolerance) continue;
        if (!found || hit->point.y > ground) ground = hit->point.y;
        found = true;
    }
    if (found) {
        feet.y = ground;
        fallSpeed_ = 0.0f;
        grounded_ = true;
        return;
    }
    fallSpeed_ += gravity * seconds;
    feet.y += fallSpeed_ * seconds;
    grounded_ = false;
}

}  // namespace busway
