#pragma once

#include "platform/core/Script.h"

namespace busway {

// A zone in the air over a jump: the bus ("Player") flying into it hangs still for `holdSeconds`
// of game time (its RigidbodyPause freeze switch is set, then cleared) and then flies on as it
// was going. Each zone freezes once.
class StuntFreezeZone : public Script {
    BUSWAY_COMPONENT(StuntFreezeZone)

    float holdSeconds = 1.0f;

    void onTriggerEnter(Collider& other) override;
    void release();

    static void describe(Describe<StuntFreezeZone>& d);

  private:
    Ref<SceneObject> frozen_;
    bool used_ = false;
};

}  // namespace busway
