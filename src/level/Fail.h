#pragma once

#include <vector>

#include "platform/core/Script.h"

namespace busway {

// A failure zone with a display of its own: the bus touching it shows `fail`; crashing into it
// also freezes the game. The level controller is not told.
class Fail : public Script {
    BUSWAY_COMPONENT(Fail)

    // Only the count matters: a zone with no entries shows nothing.
    std::vector<Ref<SceneObject>> cars;
    Ref<SceneObject> fail;

    void onCollisionEnter(Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    static void describe(Describe<Fail>& d);
};

}  // namespace busway
