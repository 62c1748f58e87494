/*
 * Checks how the settings panel's quality toggles and sound switch act on the stored choice, the
 * quality level and the audio pause. start() wires a panel's script to three toggles and activates
 * it, then the tests call its handlers or press a toggle and read the outcome through chosen(),
 * QualitySettings and AudioSystem. The stored numbers 1, 2 and 3 mean low, simple and high, which
 * set the levels 0, 2 and 4.
 */
#include "frontend/chnagequality.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/QualitySettings.h"
#include "state/StoreKeys.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

class SettingsPanelTest : public test::MenuTest {
  protected:
    // Level and pause are static state that outlives the engine, so without this reset they would
    // leak into later tests.
    ~SettingsPanelTest() override {
        QualitySettings::setLevel(QualitySettings::kDefaultLevel);
        AudioSystem::setPaused(false);
    }
    // The panel's script with its three toggles, started.
    void start() {
        // The panel stays inactive until the toggles are wired, since the script sets them when it
        // starts. Each call adds a fresh script and repoints settings at it, so a second call in
        // one test plays the next start.
        SceneObject& panel = object("Settings", false);
        settings = &panel.addComponent<chnagequality>();
        settings->low = &t.create("Low").addComponent<Toggle>();
        settings->simple = &t.create("Simple").addComponent<Toggle>();
        settings->high = &t.create("High").addComponent<Toggle>();
        panel.setActive(true);
        t.frame();
    }
    // Which toggle is on, "" for none or several; the chosen one must not be pressable.
    std::string chosen() const {
        std::string on;
        for (const auto& [name, toggle] : {std::pair{"low", settings->low},
                                           {"simple", settings->simple},
                                           {"high", settings->high}}) {
            // The toggle that is on must refuse presses, otherwise a press could switch it off and
            // leave no choice.
            EXPECT_EQ(toggle->interactable(), !toggle->isOn()) << name;
            if (toggle->isOn()) on = on.empty() ? name : "several";
        }
        return on;
    }

    chnagequality* settings = nullptr;
};

TEST_F(SettingsPanelTest, TheStoredChoiceIsAppliedWhenThePanelStarts) {
    struct Case {
        int stored;  // 0: nothing stored
        const char* on;
        int preset;
    };
    // The row with nothing stored has to come first, because later rows leave their number in the
    // store. The 7 matches no toggle, so none is on and the level stays at the 1 set beforehand, a
    // level that none of the choices uses.
    for (const Case c : {Case{0, "simple", 2}, Case{1, "low", 0}, Case{2, "simple", 2},
                         Case{3, "high", 4}, Case{7, "", 1}}) {
        SCOPED_TRACE(c.stored);
        QualitySettings::setLevel(1);
        AudioSystem::setPaused(true);
        if (c.stored) t.store().setInt(keys::selectedQuality, c.stored);
        start();
        EXPECT_EQ(QualitySettings::level(), c.preset);
        EXPECT_EQ(chosen(), c.on);
        EXPECT_FALSE(AudioSystem::paused()) << "every start lets the sound play";
    }
}

TEST_F(SettingsPanelTest, AChoiceIsStoredAppliedAtOnceAndRestoredAtTheNextStart) {
    start();
    settings->hightoggle();
    EXPECT_EQ(t.store().getInt(keys::selectedQuality), 3);
    EXPECT_EQ(QualitySettings::level(), 4);
    EXPECT_EQ(chosen(), "high");
    settings->lowtoggle();
    EXPECT_EQ(t.store().getInt(keys::selectedQuality), 1);
    EXPECT_EQ(QualitySettings::level(), 0);
    EXPECT_EQ(chosen(), "low");

    // Level 3 belongs to no choice, so the 0 after the start can only come from the stored 1.
    QualitySettings::setLevel(3);
    start();
    EXPECT_EQ(QualitySettings::level(), 0);
    EXPECT_EQ(chosen(), "low");
}

TEST_F(SettingsPanelTest, PressingAnOffToggleChoosesIt) {
    start();
    // The choice is made from inside the toggle's own change event and must still end with exactly
    // one toggle on.
    settings->high->onValueChanged().addListener([this] { settings->hightoggle(); });
    settings->high->setIsOn(true);
    EXPECT_EQ(chosen(), "high");
    EXPECT_EQ(QualitySettings::level(), 4);
}

TEST_F(SettingsPanelTest, TheSoundSwitchPausesAllAudioUntilItIsPressedAgainOrThePanelStarts) {
    start();
    settings->sound();
    EXPECT_TRUE(AudioSystem::paused());
    settings->sound();
    EXPECT_FALSE(AudioSystem::paused());
    settings->sound();
    start();
    EXPECT_FALSE(AudioSystem::paused());
}

}  // namespace
}  // namespace busway
