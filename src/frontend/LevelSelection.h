#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace busway {

class LoadOperation;

// The level selection panel of the main road: one button per level with its lock icon (child 1),
// hidden up to "UnlockedLevel". Choosing a level stores "level"; an unlocked one loads
// "Level" + N asynchronously behind the live loading bar, a locked one opens the lock dialog.
// A level whose scene is not in the build keeps the menu and tells the player so.
class LevelSelection : public Script {
    BUSWAY_COMPONENT(LevelSelection)

  public:
    static void describe(Describe<LevelSelection>& d);

    std::vector<Ref<Button>> levelButton;
    Ref<Slider> loadingbar;
    Ref<Text> loadingPercentageText;
    std::int32_t levelNum = 1;
    std::int32_t unlockLevelNum = 0;
    Ref<SceneObject> lockLevelPanel;
    Ref<SceneObject> previousPanel;
    Ref<SceneObject> loading;
    float timeToLoad = 1.0f;

    static constexpr std::size_t kLockIcon = 1;
    // The live bar shows progress x 112, so a 0-100 bar reads full from 0.9 (the load's hold).
    static constexpr float kBarFactor = 112.0f;

    void onEnable() override;

    void LoadLevel(std::string levelName);
    void Selectlevel();
    void NextButtonFunction();
    void OkButtonClick();
    void Unlocklevelbutton();
    void BackButton();
    void DoLoadingAnimation(Ref<SceneObject> panel);
    void OpenURL(std::string url);

  private:
    void choose();
    Sequence Wait();
};

}  // namespace busway
