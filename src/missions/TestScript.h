#pragma once

#include "platform/core/Script.h"

namespace busway {

// A hint button: pressing it shows the path (markers of the way to go), hidden until then.
class TestScript : public Script {
    BUSWAY_COMPONENT(TestScript)

    Ref<SceneObject> path;

    void buttonClicked();

    static void describe(Describe<TestScript>& d);
};

}  // namespace busway
