#pragma once

#include "platform/core/Script.h"

namespace busway {

// On the walking character: each physics step turns the stored stick pair into its move, relative
// to the main camera it found when it started (forward laid flat on the ground), and lets its
// figure walk while it moves.
class JoystickWalker : public Script {
    BUSWAY_COMPONENT(JoystickWalker)

    static void describe(Describe<JoystickWalker>& d);

    // The figure whose Animator plays "walk" while the character moves; none: no animation.
    Ref<SceneObject> figure;

    void onStart() override;
    void onPhysicsStep() override;

  private:
    Ref<SceneObject> camera_;
};

}  // namespace busway
