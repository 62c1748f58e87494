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

}  // namespace busway
