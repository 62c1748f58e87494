#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdsPluginScript.h"
#include "platform/core/Script.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace busway {

// The garage: one bus model at a time with its four specification bars, its price and its lock.
// Bus 0 is always owned; another is bought with the stored cash, or unlocked by three rewarded
// videos watched while it is on show (offered only for the bus after an owned one). Next, with an
// owned bus on show, stores it as "SelectedVehicle" and switches to the level selection panel.
//
// Every showing starts on bus 0 with "SelectedVehicle" back at 1, and rewards count only while
// the garage is shown (it listens to the ad manager's reward event between enable and disable).
class CarSelectionScript : public Script {
    BUSWAY_COMPONENT(CarSelectionScript)

  public:
    static void describe(Describe<CarSelectionScript>& d);

    Ref<SceneObject> mainMenu;
    Ref<SceneObject> levelSelection;
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> price;
    Ref<SceneObject> lockedImage;
    Ref<SceneObject> insufficientCashPanel;
    Ref<SceneObject> unlockPanel;
    Ref<SceneObject> buyButton;
    Ref<SceneObject> leftArrow;
    Ref<SceneObject> rightArrow;
    Ref<SceneObject> unlockCarOnAds;
    Ref<SceneObject> showAdsDialogue;
    // The bus models in garage order (the level scenes' order); each carries a CarInfo.
    std::vector<Ref<SceneObject>> Cars;
    std::vector<std::int32_t> prices;
    Ref<Slider> loadingBar;
    Ref<Slider> speedBar;
    Ref<Slider> accelerationBar;
    Ref<Slider> brakesBar;
    Ref<Slider> gripBar;
    float timeToLoad = 1.0f;
    Ref<Text> loadingPercentageText;
    Ref<Text> Earning;
    Ref<Text> Cash;
    Ref<Text> unlockCaronAdsText;

    // The bus on show, 0-based; shared by every garage of the process.
    static inline std::int32_t vehicleIndex = 0;

    static constexpr int kRewardsToUnlock = 3;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kBalanceRevealSeconds = 0.4f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    void LeftButtonFun();
    void RightButtonFun();
    void BuyButton();
    void Yes();
    void NO();
    void OK();
    void Next();
    void Back();
    void ShowAdsDialogueButton();
    void ShowRewardedAd();
    void OpenURL(std::string url);
    void DoLoadingAnimation(Ref<SceneObject> panel);

    void CheckLocks();
    void SpecsChecker();
    void Deactivateall();
    void UnlockCaronRewardedAdComplete();

  private:
    void showBus();
    void switchTo(Ref<SceneObject> panel);

    Ref<AdsPluginScript> listenedTo_;
    RewardEvent::ListenerId listener_ = 0;
};

}  // namespace busway
