/*
 * Reads the stored stick pair at each physics step, passes it with the main camera's transform to
 * viewRelativeMove, and gives the result to the CharacterMover on the same object. The mover's
 * velocity, not the stick, then decides whether the figure walks.
 */
#include "missions/JoystickWalker.h"

#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/character/CharacterMover.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Camera.h"
#include "state/StoreKeys.h"

namespace busway {
namespace {

// Slower than this (m/s) the figure stands.
constexpr float kWalkingSpeed = 0.2f;

}  // namespace

void JoystickWalker::describe(Describe<JoystickWalker>& d) {
    d.field("figure", &JoystickWalker::figure);
}

void JoystickWalker::onStart() {
    if (Camera* main = Camera::main()) camera_ = &main->object();
}

void JoystickWalker::onPhysicsStep() {
    const SettingsStore& store = Engine::current().store();
    const glm::vec2 stick{store.getFloat(keys::JoyStickValX, 0.0f),
                          store.getFloat(keys::JoyStickValY, 0.0f)};
    const Ref<CharacterMover> mover = object().get<CharacterMover>();
    // With no main camera at start, camera_ stays empty and the move is worked out without a view
    // transform.
    mover->setMove(viewRelativeMove(stick, camera_ ? &camera_->transform() : nullptr));
    if (!figure) return;
    if (auto* animator = figure->get<Animator>()) {
        const glm::vec3 v = mover->velocity();
        // Height is left out, so falling alone doesn't play the walk: a velocity of (0, -5, 0) has
        // ground length 0, below 0.2.
        animator->setBool("walk", glm::length(glm::vec2(v.x, v.z)) > kWalkingSpeed);
    }
}

}  // namespace busway
