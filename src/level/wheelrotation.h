#pragma once

#include "platform/core/Script.h"

namespace busway {

// Spins the four wheels of a car that is moved without physics (traffic on a path).
class wheelrotation : public Script {
    BUSWAY_COMPONENT(wheelrotation)

    static constexpr float kDegreesPerSecond = 1000.0f;

    Ref<SceneObject> wheelFR;
    Ref<SceneObject> wheelFL;
    Ref<SceneObject> wheelRR;
    Ref<SceneObject> wheelRL;

    void onFrame() override;

    static void describe(Describe<wheelrotation>& d);
};

}  // namespace busway
