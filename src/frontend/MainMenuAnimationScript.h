#pragma once

#include <cstdint>

#include "platform/core/Script.h"

namespace busway {

// The main menu's picture cycle: shows img1 to img4 in turn, each for 6 s of game time.
class MainMenuAnimationScript : public Script {
    BUSWAY_COMPONENT(MainMenuAnimationScript)

  public:
    static void describe(Describe<MainMenuAnimationScript>& d);

    Ref<SceneObject> img1;
    Ref<SceneObject> img2;
    Ref<SceneObject> img3;
    Ref<SceneObject> img4;
    // The picture to show next, 1 to 4.
    std::int32_t currentImg = 1;

    static constexpr float kSecondsEach = 6.0f;

    void onStart() override;
    void playAnimation();
};

}  // namespace busway
