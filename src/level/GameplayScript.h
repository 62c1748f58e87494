#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

class LoadOperation;
class VehicleCameraController;

// The level scene's controller: the intro, the countdown, pause, completion and failure, the
// reward and unlock rules, the dialogs' buttons, and the control scheme the driving buttons show.
//
// States (flags): intro (none), running (isGameStarted), paused (+ isGamePaused), completed
// (+ isGameComplete), failed (+ gameIsOver). Completion and failure are accepted only while
// running, so the first of them wins.
class GameplayScript : public Script {
    BUSWAY_COMPONENT(GameplayScript)

  public:
    static void describe(Describe<GameplayScript>& d);

    // The driving buttons, shown and hidden as a group: 0 left steer, 1 right steer, 2 wheel.
    std::vector<Ref<SceneObject>> GameButtons;
    bool isGameStarted = false;
    bool isGameComplete = false;
    bool isGamePaused = false;
    // The level's time limit, counted down while the level runs.
    float levelTime = 0.0f;
    Ref<SceneObject> GameCompleteDialog;
    Ref<SceneObject> GameFailDialog;
    Ref<Text> gameText;
    Ref<Text> RewardText;
    Ref<SceneObject> pausedialouge;
    Ref<AudioSource> nitrobuttonsound;
    Ref<Text> timeRemainingText;
    // The intro's skip button, found by its name "Skip" when the controller is created; the
    // objective dialog's OK shows it.
    Ref<SceneObject> skipbutton;
    Ref<SceneObject> rateUsPanel;
    Ref<SceneObject> loadingPanel;
    // The driving camera, carrying the vehicle camera controller.
    Ref<SceneObject> cam;
    // The reward of this completion.
    int earning = 0;
    // The controller of the current level scene.
    static inline Ref<GameplayScript> instance;
    // The intro camera, shown until skip.
    Ref<SceneObject> animCam;
    bool gameIsOver = false;
    // The on-screen reset button, which the stunt camera hides during a jump.
    Ref<SceneObject> resetbutton;

    // The pause dialog's control options.
    Ref<SceneObject> buttonsTick;
    Ref<SceneObject> steeringTick;
    Ref<SceneObject> TiltTick;
    Ref<SceneObject> LeftButton;
    Ref<SceneObject> RightButton;
    Ref<SceneObject> Steering;

    static constexpr int kLastLevel = 14;
    static constexpr int kMinReward = 300;
    static constexpr int kRewardBound = 500;  // excluded
    static constexpr int kRateUsEvery = 3;    // levels 3, 6, 9, ...

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void LevelCompleted();
    void LevelFailed();
    void HideGameButtons();
    // Shows every driving button, then the stored control scheme's steering.
    void ShowGameButtons();

    void SkipButton();
    void PauseButton();
    void ResumeButton();
    // The first of restart, main menu and next to be pressed leaves the level: the loading panel
    // covers the dialog at once and later presses do nothing.
    void RestartButton();
    void MainMenuButton();
    void NextButton();
    void RateUsButton(const std::string& url);
    void NitroButtonClickedDown();
    void NitroButtonClickedUp();

    void ButtonsOptionClicked();
    void SteeringOptionClicked();
    void TiltOptionClicked();

  private:
    bool isRunning() const;
    void countdownStep();
    VehicleCameraController* cameraController();
    void stopFollowing();
    // False when the level is already being left; else marks it left and shows the loading panel.
    bool startLeaving();
    void leaveTheLevel();
    void startLoading(std::shared_ptr<LoadOperation> load);
    SceneObject& drivingButton(std::size_t index);
    void showSteering(bool buttons, bool wheel);
    void switchToTilt();
    void showOption(bool buttons, bool wheel, bool tilt);

    Sequence completion();
    Sequence failure();
    Sequence awaitLoad(std::shared_ptr<LoadOperation> load);

    bool leaving_ = false;
};

}  // namespace busway
