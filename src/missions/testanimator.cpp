/*
 * Slows the animator once, at start: a 3-second clip then takes 20 seconds.
 */
#include "missions/testanimator.h"

#include "platform/anim/Animator.h"

namespace busway {

void testanimator::onStart() {
    Ref<Animator> animator = object().get<Animator>();
    animator->speed = kSpeed;
}

}  // namespace busway
