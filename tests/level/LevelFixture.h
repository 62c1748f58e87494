#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/GameplayScript.h"
#include "level/ObjectiveDialogScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/AudioScript.h"
#include "tests/support/TestEngine.h"

namespace busway::test {

inline const AudioClipRef kClickClip{"synth/click"};
inline const AudioClipRef kCompleteClip{"synth/complete"};
inline const AudioClipRef kFailedClip{"synth/failed"};
inline const AudioClipRef kNitroClip{"synth/nitro"};
inline const AudioClipRef kButtonClickClip{"synth/tap"};

// What a test reaches in the level scene it loaded last.
struct LevelParts {
    Ref<GameplayScript> controller;
    Ref<ObjectiveDialogScript> objective;
    Ref<VehicleCameraController> camera;
    Ref<SceneObject> skip, animCam, completeDialog, failDialog, pauseDialog, rateUsPanel,
        loadingPanel, objectiveDialog;
    // Left steer, right steer, wheel, accelerator.
    std::vector<Ref<SceneObject>> buttons;
    Ref<Text> gameText, rewardText, timeText;
};

// Scenes made in code. "Level" + N is a level scene: a controller with its HUD and dialogs, the
// objective dialog, the UI sound player, the "buttonclick" source and the driving camera. Any
// other scene holds one object named after it.
class LevelSource : public SceneSource {
  public:
    LevelSource(LevelParts& parts, const float& levelTime) : parts_(parts), levelTime_(levelTime) {}

    std::unique_ptr<ParsedScene> parse(const std::string&, std::string&) override {
        return std::make_unique<ParsedScene>();
    }
    std::unique_ptr<Scene> build(ParsedScene&, const std::string& name, int index,
                                 std::string&) override {
        auto scene = std::make_unique<Scene>(name, index);
        if (name.starts_with("Level"))
            buildLevel(*scene);
        else
            scene->createObject(name);
        return scene;
    }

  private:
    void buildLevel(Scene& scene) {
        LevelParts& p = parts_;
        p = {};
        auto make = [&](const char* name, bool active = true) -> SceneObject& {
            SceneObject& o = scene.createObject(name);
            o.setActive(active);
            return o;
        };
        auto text = [&](const char* name, const char* initial) {
            auto& t = make(name).addComponent<Text>();
            t.setText(initial);
            return Ref<Text>(&t);
        };

        SceneObject& sound = make("UiSound");
        sound.addComponent<AudioSource>();
        auto& player = sound.addComponent<AudioScript>();
        player.clickClip = kClickClip;
        player.levelCompleteClip = kCompleteClip;
        player.levelFailedClip = kFailedClip;
        make("buttonclick").addComponent<AudioSource>().setClip(kButtonClickClip);

        SceneObject& cam = make("DrivingCamera");
        p.camera = &cam.addComponent<VehicleCameraController>();
        p.camera->setEnabled(false);
        p.camera->target = &make("Bus");

        p.skip = &make("Skip");
        p.animCam = &make("IntroCamera", false);
        for (const char* name : {"Left", "Right", "Wheel", "Accelerator"})
            p.buttons.push_back(&make(name));
        p.completeDialog = &make("CompleteDialog", false);
        p.failDialog = &make("FailDialog", false);
        p.pauseDialog = &make("PauseDialog", false);
        p.rateUsPanel = &make("RateUs", false);
        p.loadingPanel = &make("Loading", false);
        p.gameText = text("GameText", "Park the bus");
        p.rewardText = text("Reward", "");
        p.timeText = text("Time", "--");

        SceneObject& nitro = make("NitroButton");
        auto& nitroSound = nitro.addComponent<AudioSource>();
        nitroSound.setClip(kNitroClip);
        nitroSound.setLoop(true);

        auto& c = make("Gameplay").addComponent<GameplayScript>();
        p.controller = &c;
        c.GameButtons = p.buttons;
        c.levelTime = levelTime_;
        c.GameCompleteDialog = p.completeDialog;
        c.GameFailDialog = p.failDialog;
        c.gameText = p.gameText;
        c.RewardText = p.rewardText;
        c.pausedialouge = p.pauseDialog;
        c.nitrobuttonsound = &nitroSound;
        c.timeRemainingText = p.timeText;
        c.rateUsPanel = p.rateUsPanel;
        c.loadingPanel = p.loadingPanel;
        c.cam = &cam;
        c.animCam = p.animCam;

        p.objectiveDialog = &make("ObjectiveDialog");
        p.objective = &make("Objective").addComponent<ObjectiveDialogScript>();
        p.objective->ObjectiveDialog = p.objectiveDialog;
    }

    LevelParts& parts_;
    const float& levelTime_;
};

// A level scene loaded through the scene manager and started (its first frame has run, so it
// waits behind the intro with the time scale at 0).
class LevelTest : public ::testing::Test {
  protected:
    LevelTest() {
        AudioSystem::setPaused(false);
        t.engine().scenes().setSource(std::make_unique<LevelSource>(level, levelTime));
        t.engine().scenes().setBuildList({"Startup", "MainMenu", "Level3", "Level4", "Level14"});
    }

    void load(float limit = 90.0f) {
        levelTime = limit;
        ASSERT_TRUE(t.engine().scenes().loadNow("Level3"));
        t.frame();
    }
    // The objective dialog's OK, then skip: the next frame runs the countdown.
    void startDriving() {
        level.objective->OkButtonClicked();
        level.controller->SkipButton();
    }
    GameplayScript& controller() { return *level.controller; }

    // Play requests of `clip` so far.
    int plays(const AudioClipRef& clip) {
        int count = 0;
        for (const AudioPlayRecord& r : t.engine().system<AudioSystem>().recorder()->records())
            count += r.clip == clip.name ? 1 : 0;
        return count;
    }
    // After `seconds` of real time in frames of `step`, with the game clock as it stands.
    void runReal(double seconds, double step = 0.25) {
        for (double passed = 0.0; passed < seconds; passed += step)
            t.frame(step);
    }

    TestEngine t;
    LevelParts level;
    float levelTime = 90.0f;
};

}  // namespace busway::test
