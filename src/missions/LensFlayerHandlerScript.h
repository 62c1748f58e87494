#pragma once

#include "platform/core/Script.h"
#include "platform/render/LensFlare.h"

namespace busway {

// Police lights: the blue flare blinks twice, then the red one, endlessly, one cycle a second of
// game time (they stand still while the game is frozen).
class LensFlayerHandlerScript : public Script {
    BUSWAY_COMPONENT(LensFlayerHandlerScript)

    static void describe(Describe<LensFlayerHandlerScript>& d);

    static constexpr float kFlash = 0.1f;
    static constexpr float kGap = 0.2f;

    Ref<LensFlare> car1BL;
    Ref<LensFlare> car1RL;

    void onStart() override;

    Sequence blue();
    Sequence red();

  private:
    Sequence blink(Ref<LensFlare> flare, bool blueNext);
};

}  // namespace busway
