#pragma once

#include "platform/core/Script.h"

namespace busway {

// A camera that circles `target` at `distance`, at its own height, once every 2 pi seconds of
// game time (clockwise seen from above), always looking at it; still while the game is frozen.
class CamRotate : public Script {
    BUSWAY_COMPONENT(CamRotate)

    Ref<SceneObject> target;
    float distance = 10.0f;

    void onLateFrame() override;

    static void describe(Describe<CamRotate>& d);
};

}  // namespace busway
