#pragma once

#include <glm/glm.hpp>

#include "platform/core/Script.h"

namespace busway {

// The ramp button: puts a copy of `ramp` 10 units ahead of `mycar` along its heading, always with
// the same rotation, whichever way the bus faces (the ramp is authored to face the park's ramp
// run under that rotation). Each bus has its own button.
class rampspawn : public Script {
    BUSWAY_COMPONENT(rampspawn)

    static constexpr float kAhead = 10.0f;
    static constexpr glm::vec3 kRotation{0.0f, 0.0f, 55.5475f};

    Ref<SceneObject> mycar;
    PrefabRef ramp;

    void rampspawnclicked();

    static void describe(Describe<rampspawn>& d);
};

}  // namespace busway
