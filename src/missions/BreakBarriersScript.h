#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

// On the bus: counts the barriers (triggers tagged "barrier") it breaks through, each once. A
// barrier's two loose parts (its children 0 and 1, each with a kinematic body) are let go, turned
// and pushed along the bus's heading. The tenth barrier finishes the task and takes the driving
// buttons away.
class BreakBarriersScript : public Script {
    BUSWAY_COMPONENT(BreakBarriersScript)

    static constexpr int kLastItem = 9;
    static constexpr float kPush = 100.0f;

    int totalBarriers = 0;
    Ref<Text> barriersCount;
    int totalbarrierscount = 0;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(Describe<BreakBarriersScript>& d);
};

}  // namespace busway
