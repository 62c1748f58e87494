#pragma once

#include "platform/core/Script.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace busway {

// On the bus: counts the rings (triggers tagged "basket") it flies through, each once, lighting
// each up in `basketcheck`. The third ring finishes the task and takes the driving buttons away.
class RingsScript : public Script {
    BUSWAY_COMPONENT(RingsScript)

    static constexpr int kLastItem = 2;

    int totalRings = 0;
    Ref<Text> ringCount;
    MaterialRef basketcheck;
    int totalringcount = 0;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(Describe<RingsScript>& d);
};

}  // namespace busway
