/*
 * Scales the frame's delta by each animator's own speed, so a negative speed freezes a clip
 * instead of rewinding it.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace busway {

void AnimatorSystem::animatorPhase() {
    const float delta = Time::delta();
    animators_.forEachLive(
        [delta](Animator& animator) { animator.advance(delta * std::max(animator.speed, 0.0f)); });
}

}  // namespace busway
