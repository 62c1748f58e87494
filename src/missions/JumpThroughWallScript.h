#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

// On a wall's trigger: counts every pass of the bus ("Player"), nothing is retagged, so driving
// through again counts again. The second pass finishes the task and takes the driving buttons away.
class JumpThroughWallScript : public Script {
    BUSWAY_COMPONENT(JumpThroughWallScript)

    static constexpr int kLastItem = 1;

    int totalwalls = 0;
    int totalwallcount = 0;
    Ref<Text> totalwallstext;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(Describe<JumpThroughWallScript>& d);
};

}  // namespace busway
