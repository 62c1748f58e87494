#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Script.h"
#include "platform/ui/Button.h"

namespace busway {

// A leaner level panel: the same progress as the main one ("UnlockedLevel", lock icons at child
// 0), but the choice goes to "Level", a locked level only writes a log line, and an open one
// loads after 2 s of game time. Clicks play `click` on its own object's audio source.
class Levelselection : public Script {
    BUSWAY_COMPONENT(Levelselection)

  public:
    static void describe(Describe<Levelselection>& d);

    AudioClipRef click;
    std::vector<Ref<Button>> levelButton;
    Ref<SceneObject> loading;
    std::int32_t levelNum = 1;
    std::int32_t unlockLevelNum = 0;
    Ref<SceneObject> levelSelectionScript;
    Ref<SceneObject> levelSelectionPanel;

    static constexpr double kLoadDelay = 2.0;
    static constexpr double kBackDelay = 1.0;

    void onEnable() override;

    void LoadLevel(std::string levelName);
    void selectlevel();
    void nextButtonFunction();
    void OkButtonClick();
    void BackButton();
    void unlocklevelbutton();
    void playClickSound();

  private:
    Sequence Wait();
    Sequence WaitforBack();
};

}  // namespace busway
