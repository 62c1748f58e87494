/*
 * Handles the main menu's buttons, its exit dialog and the way on to the next panel. onCreate
 * publishes the object through `instance`, and onStart asks for the banner and resets the time
 * scale. PlayButton and DoLoadingAnimation both go through switchTo, which starts the shared panel
 * switch with this menu's bar, label and overlay.
 */
#include "frontend/MainMenuScript.h"

#include "ads/AdsPluginScript.h"
#include "frontend/PanelSwitch.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "state/AudioScript.h"

namespace busway {

void MainMenuScript::describe(Describe<MainMenuScript>& d) {
    d.field("nextPanel", &MainMenuScript::nextPanel);
    d.field("loading", &MainMenuScript::loading);
    d.field("exitDialogue", &MainMenuScript::exitDialogue);
    d.field("loadingbar", &MainMenuScript::loadingbar);
    d.field("loadingPercentageText", &MainMenuScript::loadingPercentageText);
    d.field("timeToLoad", &MainMenuScript::timeToLoad);
    d.method("Exitbtn", &MainMenuScript::Exitbtn);
    d.method("YesButton", &MainMenuScript::YesButton);
    d.method("NoButton", &MainMenuScript::NoButton);
    d.method("PlayButton", &MainMenuScript::PlayButton);
    d.method("OpenPrivacyPolicy", &MainMenuScript::OpenPrivacyPolicy);
    d.method("OpenURL", &MainMenuScript::OpenURL);
    d.method("DoLoadingAnimation", &MainMenuScript::DoLoadingAnimation);
}

void MainMenuScript::onCreate() {
    instance = this;
}

void MainMenuScript::onStart() {
    // The ad manager may be absent, so each use of it in this class tests the pointer first and
    // the menu works without ads.
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->RequestBannerTopRight();
    // The panel switch waits in game time, so a scale of 0 left by an earlier scene would keep it
    // from finishing.
    Time::setScale(1.0f);
}

void MainMenuScript::onFrame() {
    if (Input::held(Key::Escape)) Exitbtn();
}

void MainMenuScript::Exitbtn() {
    AudioScript::instance->PlayClickSound();
    exitDialogue->setActive(true);
}

void MainMenuScript::YesButton() {
    AudioScript::instance->PlayClickSound();
    Device::quit();
}

void MainMenuScript::NoButton() {
    AudioScript::instance->PlayClickSound();
    exitDialogue->setActive(false);
}

void MainMenuScript::PlayButton() {
    // The panel switch does not wait for the interstitial: the call returns and the click sound
    // and the switch follow.
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->ShowInterstitial();
    AudioScript::instance->PlayClickSound();
    switchTo(nextPanel);
}

void MainMenuScript::OpenPrivacyPolicy() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->ShowPrivacyDialog();
}

void MainMenuScript::OpenURL(std::string url) {
    AudioScript::instance->PlayClickSound();
    Device::openUrl(url);
}

void MainMenuScript::DoLoadingAnimation(Ref<SceneObject> panel) {
    switchTo(std::move(panel));
}

void MainMenuScript::switchTo(Ref<SceneObject> panel) {
    // The values must stay in the order of PanelSwitch's fields. The final false is fromEmpty, so
    // the bar is not emptied first; this script's own object is the panel that gets hidden.
    startSequence(switchPanel({loadingbar, loadingPercentageText, loading, timeToLoad, false},
                              &object(), std::move(panel)));
}

}  // namespace busway
