#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/ComponentList.h"
#include "platform/core/EngineSystem.h"

namespace busway {

// Advances the live animators in the frame's animator phase, in the order they were enabled.
class AnimatorSystem : public EngineSystem {
  public:
    void add(Animator& animator) { animators_.add(animator); }
    void remove(Animator& animator) { animators_.remove(animator); }
    void animatorPhase() override;

  private:
    ComponentList<Animator> animators_;
};

}  // namespace busway
