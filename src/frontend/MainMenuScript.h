#pragma once

#include <string>

#include "platform/core/Script.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace busway {

// The main menu panel of "MainMenu": play (an interstitial, then the loading-bar switch to
// `nextPanel`, the garage), the exit confirmation (also while the back key is held), the privacy
// dialog and links. It asks for the top-right banner when its scene starts.
class MainMenuScript : public Script {
    BUSWAY_COMPONENT(MainMenuScript)

  public:
    static void describe(Describe<MainMenuScript>& d);

    Ref<SceneObject> nextPanel;
    // The overlay holding the bar; hidden at the end of every switch.
    Ref<SceneObject> loading;
    Ref<SceneObject> exitDialogue;
    Ref<Slider> loadingbar;
    Ref<Text> loadingPercentageText;
    float timeToLoad = 1.0f;

    static inline Ref<MainMenuScript> instance;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void Exitbtn();
    void YesButton();
    void NoButton();
    void PlayButton();
    void OpenPrivacyPolicy();
    void OpenURL(std::string url);
    void DoLoadingAnimation(Ref<SceneObject> panel);

  private:
    void switchTo(Ref<SceneObject> panel);
};

}  // namespace busway
