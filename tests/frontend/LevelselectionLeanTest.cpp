/*
 * Checks the lean level panel, which stores its choice under its own key and plays its own click.
 * The fixture's constructor wires the panel, shows it and runs a frame, so each test begins with
 * an open panel on an empty store, where only level 1 is unlocked. The tests then press a handler
 * and look on both sides of the delay it starts. No scene source is set, so a load is recognised
 * by the message it logs.
 */
#include <gtest/gtest.h>

#include "frontend/Levelselection.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

// Named apart from the fixture's menu clicks, so plays() counts only the sounds of this panel.
const AudioClipRef kOwnClick{"synth/lean_click"};

// The lean level panel with three buttons (child 0 the lock), its own click, and a build with
// level 1 only.
class LeanLevelPanelTest : public test::MenuTest {
  protected:
    LeanLevelPanelTest() {
        t.engine().scenes().setBuildList({"MainMenu", "Level1"});
        panel = &object("Levels", false);
        panel->addComponent<AudioSource>();
        auto& l = panel->addComponent<Levelselection>();
        levels = &l;
        l.click = kOwnClick;
        for (int n = 1; n <= 3; ++n) {
            SceneObject& button = object("Level" + std::to_string(n));
            locks.push_back(&object("Lock", true, &button));
            l.levelButton.push_back(&button.addComponent<Button>());
        }
        l.loading = &object("Loading", false);
        l.levelSelectionScript = &object("Script");
        l.levelSelectionPanel = &object("Panel");
        // Comes last because showing the panel makes it read its buttons and locks.
        panel->setActive(true);
        t.frame();
    }

    SceneObject* panel = nullptr;
    Levelselection* levels = nullptr;
    std::vector<Ref<SceneObject>> locks;
};

// Unlike the main panel, this one opens no dialog for a locked level. The choice is stored even
// though the level stays shut and the overlay stays hidden.
TEST_F(LeanLevelPanelTest, ALockedLevelIsStoredUnderItsOwnKeyAndOnlyLogged) {
    EXPECT_EQ(t.store().getInt(keys::UnlockedLevel), 1);
    levels->LoadLevel("2");
    EXPECT_EQ(t.store().getInt(keys::Level), 2);
    EXPECT_FALSE(t.store().hasKey(keys::level)) << "\"level\" is the main panel's";
    EXPECT_TRUE(Log::contains("2"));
    EXPECT_FALSE(levels->loading->activeSelf());
    EXPECT_EQ(plays(kOwnClick), 2) << "once by the choice, once by the next step";
}

TEST_F(LeanLevelPanelTest, AnOpenLevelLoadsAfterTwoSeconds) {
    levels->LoadLevel("1");
    EXPECT_TRUE(levels->loading->activeSelf());
    // This test's engine has no scene files: the load, once asked for, says so.
    const std::string asked = "Scene \"Level1\" cannot load: no scene source is set";
    // Stops at 1.9 s, when nothing may have been asked for yet; the next 0.2 s carries the clock
    // to 2.1 s, past the delay.
    t.run(1.9);
    EXPECT_FALSE(Log::contains(asked));
    t.run(0.2);
    EXPECT_TRUE(Log::contains(asked));
}

// Only the lock at index 1, that of level 2, goes, and the panel need not be shown again for it.
// Level 3 keeps its lock.
TEST_F(LeanLevelPanelTest, ItsUnlockButtonHidesTheNewIconAtOnce) {
    levels->unlocklevelbutton();
    EXPECT_EQ(t.store().getInt(keys::unlockleveladd), 1);
    EXPECT_FALSE(locks[1]->activeSelf());
    EXPECT_TRUE(locks[2]->activeSelf());
}

TEST_F(LeanLevelPanelTest, BackHidesThePanelsAndTheOverlayAfterASecond) {
    levels->BackButton();
    EXPECT_TRUE(levels->loading->activeSelf());
    t.run(0.9);
    EXPECT_TRUE(levels->levelSelectionPanel->activeSelf());
    t.run(0.2);
    EXPECT_FALSE(levels->levelSelectionScript->activeSelf());
    EXPECT_FALSE(levels->levelSelectionPanel->activeSelf());
    EXPECT_FALSE(levels->loading->activeSelf());
}

}  // namespace
}  // namespace busway
