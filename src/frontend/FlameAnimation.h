#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Script.h"
#include "platform/ui/Image.h"

namespace busway {

// A four-frame flame flicker on an image: hidden for one frame time, then flame1 to flame4 for
// one each, over and over (0.15 s a cycle at 0.03 s a frame). It stands still while game time
// does.
class FlameAnimation : public Script {
    BUSWAY_COMPONENT(FlameAnimation)

  public:
    static void describe(Describe<FlameAnimation>& d);

    SpriteRef flame1;
    SpriteRef flame2;
    SpriteRef flame3;
    SpriteRef flame4;
    Ref<Image> Flame;
    // Seconds per frame; the scene's value gives way to kFrameSeconds at the start.
    float time = 0.0f;

    static constexpr float kFrameSeconds = 0.03f;

    void onStart() override;

  private:
    Sequence Flaming();
};

}  // namespace busway
