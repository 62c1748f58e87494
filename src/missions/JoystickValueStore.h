#pragma once

#include "platform/core/Script.h"

namespace busway {

// Beside the on-screen joystick: each frame begins by storing the stick's axes as the floats
// "JoyStickValX" and "JoyStickValY", the only link to the walking character. While the joystick
// is hidden nothing is written and the last pair stays in the store.
class JoystickValueStore : public Script {
    BUSWAY_COMPONENT(JoystickValueStore)

    void onFrame() override;
};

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
