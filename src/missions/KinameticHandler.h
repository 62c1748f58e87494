#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

// A barrier with two loose parts (children 0 and 1, kinematic bodies) that the bus ("Player")
// breaks: the parts are let go and what hit the barrier is no longer tagged "Player", so no later
// trigger that waits for "Player" sees it. Place it last, past the finish. The tenth finishes
// the count and takes the driving buttons away.
class KinameticHandler : public Script {
    BUSWAY_COMPONENT(KinameticHandler)

    static constexpr int kLastItem = 9;

    int totalBarriers = 0;
    Ref<Text> barriersCount;
    int totalbarrierscount = 0;

    void onCreate() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(Describe<KinameticHandler>& d);
};

}  // namespace busway
