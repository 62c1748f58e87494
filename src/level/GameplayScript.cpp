/*
 * Runs a level from its intro to its end. onStart freezes the game, SkipButton starts the run, and
 * onFrame counts the time down while isRunning holds. LevelCompleted and LevelFailed both check
 * isRunning first, so the first ending wins, and each starts a sequence that opens its dialog
 * after a real-time delay. Restart, main menu and next share the leaving_ flag, so a second press
 * does nothing while a load is under way. The steering choice is kept in the store and read back
 * by ShowGameButtons.
 */
#include "level/GameplayScript.h"

#include <algorithm>
#include <stdexcept>

#include "ads/AdsPluginScript.h"
#include "level/VehicleNitro.h"
#include "level/VehicleStandardInput.h"
#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/AudioScript.h"
#include "state/ButtonClick.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {

namespace {

// Has to match the name of the object in the scene, since onCreate finds the button by it.
constexpr const char* kSkipButtonName = "Skip";
constexpr double kCompletionDialogDelay = 1.0;  // real seconds
constexpr double kFailureDialogDelay = 0.5;     // real seconds
constexpr float kRewardRevealSeconds = 2.5f;

SettingsStore& store() {
    return Engine::current().store();
}

// Under a minute "0 : 42 " (spaced, trailing blank, no leading zero), else "1:07".
std::string countdownText(float secondsLeft) {
    // Truncates toward zero; a long frame that overshoots zero still reads 0.
    const int whole = static_cast<int>(std::clamp(secondsLeft, 0.0f, 1e9f));
    // The test uses the time before truncation: 59.9 reads "0 : 59 " and 60.0 reads "1:00".
    if (secondsLeft < 60.0f) return "0 : " + std::to_string(whole) + " ";
    // For 125.9 s, whole is 125, which gives 2 minutes and 5 seconds, "2:05".
    const int seconds = whole % 60;
    return std::to_string(whole / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

// Resume, restart and main menu show the ad manager's interstitial when one has loaded. A level
// started without the start-up scene (fixtures, tests) has no manager, and the buttons' own steps
// are complete without it.
void showInterstitialIfAvailable() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->ShowInterstitial();
}

}  // namespace

void GameplayScript::describe(Describe<GameplayScript>& d) {
    d.field("GameButtons", &GameplayScript::GameButtons);
    d.field("levelTime", &GameplayScript::levelTime);
    d.field("GameCompleteDialog", &GameplayScript::GameCompleteDialog);
    d.field("GameFailDialog", &GameplayScript::GameFailDialog);
    d.field("gameText", &GameplayScript::gameText);
    d.field("RewardText", &GameplayScript::RewardText);
    d.field("pausedialouge", &GameplayScript::pausedialouge);
    d.field("nitrobuttonsound", &GameplayScript::nitrobuttonsound);
    d.field("timeRemainingText", &GameplayScript::timeRemainingText);
    d.field("rateUsPanel", &GameplayScript::rateUsPanel);
    d.field("loadingPanel", &GameplayScript::loadingPanel);
    d.field("cam", &GameplayScript::cam);
    d.field("animCam", &GameplayScript::animCam);
    d.field("buttonsTick", &GameplayScript::buttonsTick);
    d.field("steeringTick", &GameplayScript::steeringTick);
    d.field("TiltTick", &GameplayScript::TiltTick);
    d.field("LeftButton", &GameplayScript::LeftButton);
    d.field("RightButton", &GameplayScript::RightButton);
    d.field("Steering", &GameplayScript::Steering);
    d.field("resetbutton", &GameplayScript::resetbutton);

    d.method("LevelCompleted", &GameplayScript::LevelCompleted);
    d.method("LevelFailed", &GameplayScript::LevelFailed);
    d.method("HideGameButtons", &GameplayScript::HideGameButtons);
    d.method("ShowGameButtons", &GameplayScript::ShowGameButtons);
    d.method("SkipButton", &GameplayScript::SkipButton);
    d.method("PauseButton", &GameplayScript::PauseButton);
    d.method("ResumeButton", &GameplayScript::ResumeButton);
    d.method("RestartButton", &GameplayScript::RestartButton);
    d.method("MainMenuButton", &GameplayScript::MainMenuButton);
    d.method("NextButton", &GameplayScript::NextButton);
    d.method("RateUsButton", &GameplayScript::RateUsButton);
    d.method("NitroButtonClickedDown", &GameplayScript::NitroButtonClickedDown);
    d.method("NitroButtonClickedUp", &GameplayScript::NitroButtonClickedUp);
    d.method("ButtonsOptionClicked", &GameplayScript::ButtonsOptionClicked);
    d.method("SteeringOptionClicked", &GameplayScript::SteeringOptionClicked);
    d.method("TiltOptionClicked", &GameplayScript::TiltOptionClicked);
}

void GameplayScript::onCreate() {
    instance = this;
    // Looked up before onStart, which hides the button through this handle.
    skipbutton = Engine::current().find(kSkipButtonName);
}

void GameplayScript::onStart() {
    // The intro view stays on, and the game buttons stay hidden, until SkipButton swaps them over.
    animCam->setActive(true);
    gameIsOver = false;
    gameText->setText("");
    skipbutton->setActive(false);
    // Frozen behind the intro until the objective dialog's OK.
    Time::setScale(0.0f);
    isGameStarted = false;
    isGameComplete = false;
    isGamePaused = false;
    HideGameButtons();
}

void GameplayScript::onFrame() {
    if (isRunning()) countdownStep();
}

// The gate for the countdown, the pause and both endings. It is false before SkipButton, during a
// pause and after either ending.
bool GameplayScript::isRunning() const {
    return isGameStarted && !isGamePaused && !isGameComplete && !gameIsOver;
}

// With 0.01 s left and a frame of 0.02 s, levelTime becomes -0.01 and the text reads "0 : 0 "; the
// next frame fails the level. The negated test is also true for NaN, so such a time fails the
// level too.
void GameplayScript::countdownStep() {
    // The frame after the one that went below zero fails the level, its text left standing.
    if (!(levelTime >= 0.0f)) {
        LevelFailed();
        return;
    }
    levelTime -= Time::delta();
    timeRemainingText->setText(countdownText(levelTime));
}

void GameplayScript::LevelCompleted() {
    // Without this check, a second completion in the same run would pay the reward again.
    if (!isRunning()) return;
    AudioScript::instance->PlayLevelCompleteSound();
    isGameComplete = true;
    // Kept in a member because completion later shows the same amount that is paid here.
    earning = Random::global().range(kMinReward, kRewardBound);
    // One step, so no save holds the reward without the cash or the unlock.
    SettingsStore::Values reward = {
        {keys::Earning, earning},
        {keys::TotalEarning, saturatingAdd(store().getInt(keys::TotalEarning), earning)}};
    // Replaying an earlier level pays but unlocks nothing.
    const int unlocked = store().getInt(keys::UnlockedLevel);
    // With level 5 as the highest unlocked, finishing level 5 stores 6, while finishing level 3
    // leaves the key out of the update.
    if (unlocked == store().getInt(keys::level))
        reward.emplace(keys::UnlockedLevel, saturatingAdd(unlocked, 1));
    store().setTogether(reward);
    stopFollowing();
    // The reward is already in the store when this wait begins, so it does not depend on the
    // dialog being reached.
    startSequence(completion());
}

Sequence GameplayScript::completion() {
    // Real time: an objective may have frozen the game before completing it.
    co_await waitRealSeconds(kCompletionDialogDelay);
    // A local handle that the setter captures by value, so the callback does not reach through
    // this script while the tween runs.
    Ref<Text> reward = RewardText;
    reward->setRichText(true);
    TweenOptions reveal;
    // The game can still be frozen here, and a reveal on game time would then stand still.
    reveal.realTime = true;
    reveal.owner = reward;
    tweenText([reward](std::string text) { reward->setText(std::move(text)); },
              " " + std::to_string(earning), kRewardRevealSeconds, true, std::move(reveal));
    // Follows the start of the tween, not its end, so the dialog opens while the 2.5 s reveal is
    // still running.
    GameCompleteDialog->setActive(true);
    // Offered once per installation, whether or not the player rates. Level 0 is no level: the
    // scene was started without the level selection.
    const int level = store().getInt(keys::level);
    // 0 divides evenly by any interval, so without the first test a scene started without a level
    // would count as a match.
    if (level > 0 && level % kRateUsEvery == 0 && store().getInt(keys::RateUs) == 0) {
        rateUsPanel->setActive(true);
        store().setInt(keys::RateUs, 1);
    }
}

void GameplayScript::LevelFailed() {
    // Reached from the countdown and also registered by name, so a call can come while paused or
    // after a completion; it is dropped then.
    if (!isRunning()) return;
    // Set before the half-second wait, so neither the countdown nor a late completion acts during
    // it.
    gameIsOver = true;
    stopFollowing();
    AudioScript::instance->PlayLevelFailedSound();
    startSequence(failure());
}

Sequence GameplayScript::failure() {
    co_await waitRealSeconds(kFailureDialogDelay);
    GameFailDialog->setActive(true);
}

// Logs an error and returns null when cam has no controller. The callers then skip their camera
// step, so the level can still start and end.
VehicleCameraController* GameplayScript::cameraController() {
    auto* controller = cam->get<VehicleCameraController>();
    if (!controller)
        Log::error("GameplayScript on \"" + pathOf(object()) + "\": cam \"" + pathOf(*cam) +
                   "\" has no VehicleCameraController");
    return controller;
}

void GameplayScript::stopFollowing() {
    if (auto* controller = cameraController()) controller->target = nullptr;
}

void GameplayScript::HideGameButtons() {
    for (const Ref<SceneObject>& button : GameButtons)
        button->setActive(false);
}

// Turns all the buttons on first, then lets the stored scheme hide the steering it does not use.
// Choosing the scheme before the loop would have its hiding undone.
void GameplayScript::ShowGameButtons() {
    for (const Ref<SceneObject>& button : GameButtons)
        button->setActive(true);
    switch (static_cast<ControlScheme>(store().getInt(keys::Controls, keys::fallback::Controls))) {
        case ControlScheme::SteeringWheel:
            showSteering(false, true);
            break;
        case ControlScheme::SteerButtons:
            showSteering(true, false);
            break;
        case ControlScheme::Tilt:
            showSteering(false, false);
            // The other two schemes only change which buttons are visible, while tilt also has to
            // reach the input script.
            switchToTilt();
            break;
        default:  // an unknown scheme leaves every button shown
            break;
    }
}

// Turns a short list into an error that names the object and the count, where plain indexing past
// the end would be undefined behaviour.
SceneObject& GameplayScript::drivingButton(std::size_t index) {
    if (index >= GameButtons.size())
        throw std::out_of_range("GameplayScript on \"" + pathOf(object()) + "\": GameButtons has " +
                                std::to_string(GameButtons.size()) +
                                " entries; the steer buttons and the wheel go at 0, 1 and 2");
    return *GameButtons[index];
}

// The order matters for a list of only two entries: with the wheel wanted, the error comes before
// the steer buttons are touched; otherwise both are set first.
void GameplayScript::showSteering(bool buttons, bool wheel) {
    if (wheel) drivingButton(2).setActive(true);
    drivingButton(0).setActive(buttons);
    drivingButton(1).setActive(buttons);
    if (!wheel) drivingButton(2).setActive(false);
}

// Does nothing when no input script is found. The way back from tilt is the istilt flag, which the
// other two options clear without needing the object.
void GameplayScript::switchToTilt() {
    if (auto* input = Engine::current().findOfType<VehicleStandardInput>()) input->SetTilt();
}

// Brings up the buttons, lets the countdown run and hands the view to the driving camera. It
// leaves the time scale alone, so the freeze set in onStart is not lifted here.
void GameplayScript::SkipButton() {
    ShowGameButtons();
    isGameStarted = true;
    skipbutton->setActive(false);
    animCam->setActive(false);
    if (auto* controller = cameraController()) controller->setEnabled(true);
}

void GameplayScript::PauseButton() {
    // Refused before the start and after an ending, so the pause dialog does not open over the
    // intro or an end dialog.
    if (!isRunning()) return;
    isGamePaused = true;
    pausedialouge->setActive(true);
    AudioScript::instance->PlayClickSound();
    Time::setScale(0.0f);
}

void GameplayScript::ResumeButton() {
    // Without a pause to end, setting the scale to 1 would lift the freeze behind the intro.
    if (!isGamePaused) return;
    isGamePaused = false;
    AudioScript::instance->PlayClickSound();
    Time::setScale(1.0f);
    pausedialouge->setActive(false);
    showInterstitialIfAvailable();
}

// Shared by restart and main menu. The scale can still be 0 from a pause, and this puts it back
// before the load starts.
void GameplayScript::leaveTheLevel() {
    isGamePaused = false;
    AudioScript::instance->PlayClickSound();
    Time::setScale(1.0f);
    pausedialouge->setActive(false);
}

// Returns false when a leave is already under way, so a double press starts one load. awaitLoad
// clears the flag again if the load is refused.
bool GameplayScript::startLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    loadingPanel->setActive(true);
    return true;
}

void GameplayScript::RestartButton() {
    if (!startLeaving()) return;
    leaveTheLevel();
    SceneManager& scenes = Engine::current().scenes();
    startLoading(scenes.loadAsync(scenes.activeSceneBuildIndex()));
    // The load is already started when the ad is asked for, so leaving does not depend on one
    // being there.
    showInterstitialIfAvailable();
}

void GameplayScript::MainMenuButton() {
    if (!startLeaving()) return;
    leaveTheLevel();
    startLoading(Engine::current().scenes().loadAsync(scenes::MainMenu));
    showInterstitialIfAvailable();
}

void GameplayScript::startLoading(std::shared_ptr<LoadOperation> load) {
    load->allowActivation = true;
    // The load is watched to its end, because a refusal has to give the buttons back.
    startSequence(awaitLoad(std::move(load)));
}

Sequence GameplayScript::awaitLoad(std::shared_ptr<LoadOperation> load) {
    // Polls once a frame. After a successful load the flag and the panel stay set, so no button
    // starts another load while the scenes change.
    while (!load->isDone())
        co_await nextFrame();
    // A refused load leaves the player in this level: the dialog under the panel works again.
    if (!load->succeeded()) {
        leaving_ = false;
        loadingPanel->setActive(false);
    }
}

void GameplayScript::NextButton() {
    if (!startLeaving()) return;
    Time::setScale(1.0f);
    AudioScript::instance->PlayClickSound();
    const int next = saturatingAdd(store().getInt(keys::level), 1);
    // Stored before the load, so the new number is in place for the next scene: at level 7 this
    // stores 8 and then looks for the scene of level 8. It is stored even when the menu is loaded
    // instead.
    store().setInt(keys::level, next);
    SceneManager& scenes = Engine::current().scenes();
    // A build that ends before the last level goes back to the menu after its own last one,
    // instead of leaving the player on the loading panel of a scene that is not there.
    if (next > kLastLevel || scenes.buildIndexOf(scenes::level(next)) < 0)
        startLoading(scenes.loadAsync(scenes::MainMenu));
    else
        scenes.load(scenes::level(next));
}

void GameplayScript::RateUsButton(const std::string& url) {
    AudioScript::instance->PlayClickSound();
    Device::openUrl(url);
    // completion already sets this when it shows the panel; setting it here too covers a panel
    // opened in some other way.
    store().setInt(keys::RateUs, 1);
    rateUsPanel->setActive(false);
}

void GameplayScript::NitroButtonClickedDown() {
    if (auto* nitro = Engine::current().findOfType<VehicleNitro>())
        nitro->NitroButtonClickedDown1();
    // Plays whether or not a VehicleNitro was found.
    nitrobuttonsound->play();
}

// The counterpart of NitroButtonClickedDown: it passes the release on and stops the sound that the
// press started.
void GameplayScript::NitroButtonClickedUp() {
    if (auto* nitro = Engine::current().findOfType<VehicleNitro>()) nitro->NitroButtonClickedUp1();
    nitrobuttonsound->stop();
}

void GameplayScript::ButtonsOptionClicked() {
    showOption(true, false, false);
    store().setInt(keys::Controls, static_cast<int>(ControlScheme::SteerButtons));
    // The tilt option switches the input script over, so choosing another scheme has to clear the
    // flag.
    VehicleStandardInput::istilt = false;
}

void GameplayScript::SteeringOptionClicked() {
    showOption(false, true, false);
    store().setInt(keys::Controls, static_cast<int>(ControlScheme::SteeringWheel));
    VehicleStandardInput::istilt = false;
}

void GameplayScript::TiltOptionClicked() {
    showOption(false, false, true);
    // Tilt needs no flag line here, since showOption already reaches SetTilt through switchToTilt.
    store().setInt(keys::Controls, static_cast<int>(ControlScheme::Tilt));
}

// The option's ticks and visible steering; the stored scheme is applied again only by
// ShowGameButtons.
void GameplayScript::showOption(bool buttons, bool wheel, bool tilt) {
    playButtonClick();
    steeringTick->setActive(wheel);
    buttonsTick->setActive(buttons);
    TiltTick->setActive(tilt);
    // For tilt, both wheel and buttons are false, so the wheel and the two side buttons all go
    // off.
    Steering->setActive(wheel);
    if (tilt) switchToTilt();
    LeftButton->setActive(buttons);
    RightButton->setActive(buttons);
}

}  // namespace busway
