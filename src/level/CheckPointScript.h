#pragma once

#include "platform/core/Script.h"

namespace busway {

// On the bus: reveals the checkpoint groups under "checkpoints" one at a time, in child order.
// A passed group is hidden and taken out of the list, so the next one is always child 1.
class CheckPointScript : public Script {
    BUSWAY_COMPONENT(CheckPointScript)

    int checkpointcount = 0;
    Ref<SceneObject> checkpointParent;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    // Shows the group after the one being passed, if there is one.
    void enableNextCheckPoint();
};

}  // namespace busway
