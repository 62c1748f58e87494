/*
 * Checks how the stored control scheme decides which steering buttons are shown and whether
 * tilting steers. LevelHud builds a level with its buttons, pause options and driving input, held
 * in the intro until startDriving. The tests then skip the intro or click a pause option, and
 * compare the visible buttons, the ticks, the stored number and the static istilt flag. Scheme 1
 * is the wheel, 2 the steer buttons and 3 tilt.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level/GameplayScript.h"
#include "level/VehicleStandardInput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Input.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/AudioScript.h"
#include "state/StoreKeys.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// A level's controller with its driving buttons, the pause dialog's options and the shared
// driving input, frozen behind the intro until the objective dialog's OK.
struct LevelHud {
    explicit LevelHud(std::optional<int> storedScheme) {
        // The scheme goes into the store before the controller exists, so the level finds it as if
        // left by an earlier session.
        if (storedScheme) t.store().setInt(keys::Controls, *storedScheme);
        // Skip, Audio and buttonclick are created by name only; no field of the controller is set
        // to them here.
        t.create("Skip");
        SceneObject& audio = t.create("Audio");
        audio.addComponent<AudioSource>();
        audio.addComponent<AudioScript>();
        t.create("buttonclick").addComponent<AudioSource>();
        SceneObject& camera = t.create("DrivingCamera");
        camera.addComponent<VehicleCameraController>().setEnabled(false);
        input = &t.create("VehicleManager").addComponent<VehicleStandardInput>();
        // The order matters: indices 0 to 2 are the steering controls and the rest are the pedals
        // and other buttons. The assignments below, steeringShown and pedalsShown all rely on it.
        for (const char* name :
             {"LeftSteer", "RightSteer", "Wheel", "Accelerator", "Brake", "Nitro", "Reset"})
            buttons.push_back(&t.create(name));

        SceneObject& level = t.create("Gameplay");
        level_ = &level.addComponent<GameplayScript>();
        GameplayScript& g = *level_;
        for (SceneObject* button : buttons)
            g.GameButtons.push_back(button);
        g.LeftButton = buttons[0];
        g.RightButton = buttons[1];
        g.Steering = buttons[2];
        g.buttonsTick = &t.create("ButtonsTick");
        g.steeringTick = &t.create("SteeringTick");
        g.TiltTick = &t.create("TiltTick");
        g.pausedialouge = &t.create("PauseDialog");
        g.pausedialouge->setActive(false);
        g.animCam = &t.create("IntroCamera");
        g.cam = &camera;
        g.gameText = &t.create("Message").addComponent<Text>();
        g.timeRemainingText = &t.create("TimeLeft").addComponent<Text>();
        g.levelTime = 120.0f;
        t.frame();
    }

    GameplayScript& level() { return *level_; }
    // The new tilt reaches the driving input only through a frame, so each change runs one.
    void tilt(float x) {
        t.engine().system<Input>().setAcceleration({x, 0.0f, -1.0f});
        t.frame();
    }
    // The objective dialog's OK, then skip.
    void startDriving() {
        // Time must run again first, as the level is frozen until the dialog's OK. The skip button
        // is then shown and given a frame before it is pressed.
        Time::setScale(1.0f);
        level().skipbutton->setActive(true);
        t.frame();
        level().SkipButton();
    }
    std::vector<bool> steeringShown() const {
        return {buttons[0]->activeSelf(), buttons[1]->activeSelf(), buttons[2]->activeSelf()};
    }
    bool pedalsShown() const {
        // Starts after the three steering controls, because those depend on the scheme while these
        // must show under every scheme.
        for (std::size_t i = 3; i < buttons.size(); ++i)
            if (!buttons[i]->activeSelf()) return false;
        return true;
    }

    test::TestEngine t;
    VehicleStandardInput* input = nullptr;
    std::vector<SceneObject*> buttons;

  private:
    GameplayScript* level_ = nullptr;
};

using Shown = std::vector<bool>;  // left steer, right steer, wheel

TEST(ControlSchemes, SkipShowsTheStoredScheme) {
    struct Row {
        std::optional<int> stored;
        Shown steering;
        bool tilt;
    };
    // With 7 no scheme matches, so nothing is hidden again after all buttons were shown and even
    // the wheel appears beside the steer buttons.
    const std::vector<Row> rows = {
        {std::nullopt, {true, true, false}, false},  // steer buttons by default
        {1, {false, false, true}, false},
        {2, {true, true, false}, false},
        {3, {false, false, false}, true},
        {7, {true, true, true}, false},  // an unknown scheme leaves everything shown
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "Controls " << row.stored.value_or(0));
        LevelHud hud(row.stored);
        // Tilting during the intro puts a value in place that must count later under scheme 3 and
        // be ignored under the others.
        hud.tilt(0.5f);
        EXPECT_EQ(hud.steeringShown(), (Shown{false, false, false})) << "hidden in the intro";
        EXPECT_FALSE(hud.pedalsShown());

        hud.startDriving();
        EXPECT_EQ(hud.steeringShown(), row.steering);
        EXPECT_TRUE(hud.pedalsShown());
        // The flag is static and outlives a row, so the row after tilt also checks that it is off
        // again.
        EXPECT_EQ(VehicleStandardInput::istilt, row.tilt);
        // No frame follows the skip inside startDriving, so the 0.5 from the intro must already be
        // in effect here.
        EXPECT_FLOAT_EQ(hud.input->MySteerInput, row.tilt ? 0.5f : 0.0f);
        hud.tilt(-0.25f);
        EXPECT_FLOAT_EQ(hud.input->MySteerInput, row.tilt ? -0.25f : 0.0f);
        // The message is evaluated only when the check fails, and then the log has a last line to
        // show.
        EXPECT_EQ(Log::errorCount(), 0u) << Log::lines().back();
    }
}

TEST(ControlSchemes, ThePauseDialogOptionsSwitchAtOnceAndAreKeptForTheNextShow) {
    struct Row {
        const char* option;
        // A member pointer lets one loop run all three options through the same steps.
        void (GameplayScript::*click)();
        Shown ticks;  // buttons, steering, tilt
        Shown steering;
        int stored;
        bool tilt;
    };
    const std::vector<Row> rows = {
        {"buttons",
         &GameplayScript::ButtonsOptionClicked,
         {true, false, false},
         {true, true, false},
         2,
         false},
        {"steering",
         &GameplayScript::SteeringOptionClicked,
         {false, true, false},
         {false, false, true},
         1,
         false},
        {"tilt",
         &GameplayScript::TiltOptionClicked,
         {false, false, true},
         {false, false, false},
         3,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.option);
        // Nothing is stored, so the steer buttons are already in use. The first row therefore
        // shows its effect in the stored 2 and the cleared tilt flag.
        LevelHud hud(std::nullopt);
        hud.startDriving();
        hud.level().PauseButton();
        hud.tilt(0.4f);
        // Tilt on beforehand where the option must clear it.
        VehicleStandardInput::istilt = !row.tilt;

        (hud.level().*row.click)();
        const GameplayScript& g = hud.level();
        EXPECT_EQ((Shown{g.buttonsTick->activeSelf(), g.steeringTick->activeSelf(),
                         g.TiltTick->activeSelf()}),
                  row.ticks);
        // No frame has run since the click, so the switch has to happen within the handler itself.
        EXPECT_EQ(hud.steeringShown(), row.steering);
        EXPECT_TRUE(hud.pedalsShown()) << "the options touch only the steering";
        EXPECT_EQ(hud.t.store().getInt(keys::Controls), row.stored);
        EXPECT_EQ(VehicleStandardInput::istilt, row.tilt);

        hud.level().ResumeButton();
        // Hiding the buttons and clearing the flag by hand removes the click's direct effect. What
        // ShowGameButtons brings back must then come from the stored number.
        hud.level().HideGameButtons();
        VehicleStandardInput::istilt = false;
        hud.level().ShowGameButtons();
        EXPECT_EQ(hud.steeringShown(), row.steering) << "the stored choice on the next show";
        EXPECT_EQ(VehicleStandardInput::istilt, row.tilt);
        EXPECT_EQ(Log::errorCount(), 0u) << Log::lines().back();
    }
}

// Under tilt the input takes 0.5. After the change to buttons the new tilt of -0.2 is no longer
// read, but nothing resets the value either, so 0.5 stays until SetSteerInput writes 1.
TEST(ControlSchemes, LeavingTiltKeepsTheLastTiltSteeringUntilASteerButtonChangesIt) {
    LevelHud hud(3);
    hud.tilt(0.5f);
    hud.startDriving();
    hud.level().PauseButton();
    hud.level().ButtonsOptionClicked();
    hud.level().ResumeButton();
    hud.tilt(-0.2f);
    EXPECT_FLOAT_EQ(hud.input->MySteerInput, 0.5f);
    hud.input->SetSteerInput(1.0f);
    EXPECT_FLOAT_EQ(hud.input->MySteerInput, 1.0f);
}

}  // namespace
}  // namespace busway
