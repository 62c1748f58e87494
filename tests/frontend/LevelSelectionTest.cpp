/*
 * Drives the main level panel through a scene made in code: which locks it shows, what a level
 * choice stores, and how its loading bar moves. A test stores any progress it needs first, then
 * calls build() to wire the panel while it is inactive, then open() to show it and run one frame.
 * That order matters because the panel works out its locks when it is shown. The tests then call
 * the button handlers directly and read the result from the store, the overlay, the toasts and the
 * active scene.
 */
#include "frontend/LevelSelection.h"

#include "frontend/LevelLocks.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/StoreKeys.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

// Every scene holds one object named after it.
class NamedSceneSource : public SceneSource {
  public:
    // Gives back an empty parsed scene without reading any file, so a load can finish with no
    // scene data on disk.
    std::unique_ptr<ParsedScene> parse(const std::string&, std::string&) override {
        return std::make_unique<ParsedScene>();
    }
    std::unique_ptr<Scene> build(ParsedScene&, const std::string& name, int index,
                                 std::string&) override {
        auto scene = std::make_unique<Scene>(name, index);
        scene->createObject(name);
        return scene;
    }
};

// The level panel with `buttons` level buttons (child 0 a label, child 1 the lock), its bar on
// a 0-100 slider, and a build with levels 1 and 2 only.
class LevelPanelTest : public test::MenuTest {
  protected:
    void build(int buttons) {
        t.engine().scenes().setSource(std::make_unique<NamedSceneSource>());
        t.engine().scenes().setBuildList({"MainMenu", "Level1", "Level2"});
        Device::clearRecords();
        // Created inactive, so that every field below is set before open() activates the panel for
        // the first time.
        panel = &object("Levels", false);
        auto& l = panel->addComponent<LevelSelection>();
        levels = &l;
        for (int n = 1; n <= buttons; ++n) {
            SceneObject& button = object("Level" + std::to_string(n));
            // The label has to be made before the lock: the panel takes child 1 of a button as its
            // lock.
            object("Label", true, &button);
            locks.push_back(&object("Lock", true, &button));
            l.levelButton.push_back(&button.addComponent<Button>());
        }
        l.loadingbar = &slider("Bar");
        l.loadingPercentageText = &text("Percent");
        l.lockLevelPanel = &object("LockDialog", false);
        l.previousPanel = &object("Garage", false);
        l.loading = &object("Loading", false);
        // The Back test counts on this length: its bar is still short of full after 1 s and full
        // by 2.05 s.
        l.timeToLoad = 2.0f;
    }
    void open() {
        panel->setActive(true);
        t.frame();
    }
    int locksShown() const {
        // Reads each lock's own flag, so the count does not depend on whether its button or the
        // panel is active.
        int shown = 0;
        for (const Ref<SceneObject>& lock : locks)
            shown += lock->activeSelf() ? 1 : 0;
        return shown;
    }

    SceneObject* panel = nullptr;
    LevelSelection* levels = nullptr;
    // In button order: the lock of level n is at index n - 1.
    std::vector<Ref<SceneObject>> locks;
};

// With an empty store the panel itself writes level 1 as unlocked, so of 14 buttons only the first
// loses its lock and 13 keep theirs.
TEST_F(LevelPanelTest, AFirstLaunchOpensLevelOneAndLocksTheRest) {
    build(14);
    open();
    EXPECT_EQ(t.store().getInt(keys::UnlockedLevel), 1);
    EXPECT_EQ(t.store().getString(keys::firstRunMarker), "1 0");
    EXPECT_FALSE(locks[0]->activeSelf());
    EXPECT_EQ(locksShown(), 13);

    levels->LoadLevel("2");
    EXPECT_EQ(t.store().getInt(keys::level), 2) << "stored before the lock dialog opens";
    EXPECT_TRUE(levels->lockLevelPanel->activeSelf());
    EXPECT_FALSE(levels->loading->activeSelf());
    levels->OkButtonClick();
    EXPECT_FALSE(levels->lockLevelPanel->activeSelf());
}

// A stored 16 against 15 buttons must neither index past the last button nor be cut down to 15.
TEST_F(LevelPanelTest, ProgressBeyondTheButtonsOpensThemAll) {
    t.store().setInt(keys::UnlockedLevel, 16);
    build(15);
    open();
    EXPECT_EQ(locksShown(), 0);
    EXPECT_EQ(levels->unlockLevelNum, 16);
}

// The stored level goes from 1 to 2 at once, so LoadLevel("2") already passes. The icon at index 1
// is refreshed only when the panel is hidden and shown again.
TEST_F(LevelPanelTest, TheUnlockButtonOpensTheNextLevelAtOnceButItsIconOnlyAtTheNextShowing) {
    build(14);
    open();
    levels->Unlocklevelbutton();
    EXPECT_EQ(t.store().getInt(keys::UnlockedLevel), 2);
    EXPECT_EQ(t.store().getInt(keys::unlockleveladd), 1);
    EXPECT_TRUE(locks[1]->activeSelf());
    levels->LoadLevel("2");
    EXPECT_FALSE(levels->lockLevelPanel->activeSelf());
    EXPECT_TRUE(levels->loading->activeSelf());
    panel->setActive(false);
    open();
    EXPECT_FALSE(locks[1]->activeSelf());
}

// The whole text has to be a plain number: "2a" is not read as 2, and "-1" is refused too. The
// store is shared by all four tries, so the level key must still be absent after the last one.
TEST_F(LevelPanelTest, AButtonThatPassesNoNumberChangesNothing) {
    build(3);
    open();
    for (const char* text : {"", "two", "2a", "-1"}) {
        levels->LoadLevel(text);
        EXPECT_FALSE(t.store().hasKey(keys::level)) << text;
        EXPECT_FALSE(levels->lockLevelPanel->activeSelf()) << text;
    }
}

TEST_F(LevelPanelTest, TheLiveBarShowsTheLoadsProgressTimes112) {
    build(3);
    open();
    levels->LoadLevel("1");
    // The first entry is the bar straight after LoadLevel, before any frame has run.
    std::vector<float> bar{levels->loadingbar->value()};
    std::string lastText = levels->loadingPercentageText->text();
    // The size limit ends the loop if the load never finishes. The bar and the label belong to the
    // menu scene, so both are read only while Level1 has not yet replaced it.
    while (t.engine().scenes().activeSceneName() != "Level1" && bar.size() < 20) {
        lastText = levels->loadingPercentageText->text();
        t.frame();
        if (t.engine().scenes().activeSceneName() != "Level1")
            bar.push_back(levels->loadingbar->value());
    }
    // The bar reads the progress at each frame's sequence point, before that frame's end moves
    // the load on by 0.9 / kFrames; the scene replaces the menu at the end of the last frame.
    std::vector<float> expected{0.0f};
    // With ten frames to a load this adds nine values, 0, 10, 20 and so on up to 80 (0.72 x 112 =
    // 80.64, rounded down). The tenth frame switches the scene and adds none, so the last label
    // reads " 80%".
    for (int frame = 0; frame + 1 < LoadOperation::kFrames; ++frame)
        expected.push_back(std::floor(0.9f / LoadOperation::kFrames * frame * 112.0f));
    EXPECT_EQ(bar, expected);
    EXPECT_EQ(expected[2], 10.0f) << "0.09 x 112 = 10.08";
    EXPECT_EQ(lastText, " " + std::to_string(static_cast<int>(expected.back())) + "%");
    EXPECT_EQ(t.store().getInt(keys::level), 1);
}

// Level 4 is within the five unlocked, so the lock dialog is not what stops it: the build list
// ends at Level2. The second of running afterwards would let a load begun by mistake show itself.
TEST_F(LevelPanelTest, ALevelTheBuildDoesNotHaveKeepsTheMenuAndSaysSo) {
    t.store().setInt(keys::UnlockedLevel, 5);
    build(14);
    open();
    levels->LoadLevel("4");
    EXPECT_FALSE(levels->loading->activeSelf());
    EXPECT_EQ(Device::toasts(), std::vector<std::string>{kComingSoon});
    t.run(1.0);
    EXPECT_EQ(t.engine().scenes().activeSceneName(), t.scene().name());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(LevelPanelTest, BackSwitchesOnlyOnceTheBarHasFilled) {
    build(3);
    open();
    // Starts the bar part of the way, to tell a bar that continues from one that is reset to zero.
    levels->loadingbar->setValue(40.0f);
    levels->BackButton();
    EXPECT_TRUE(levels->loading->activeSelf());
    EXPECT_EQ(levels->loadingbar->value(), 40.0f) << "the bar goes on from where it stands";
    t.run(1.0);
    const float midway = levels->loadingbar->value();
    EXPECT_GT(midway, 40.0f);
    EXPECT_LT(midway, 100.0f);
    EXPECT_EQ(midway, std::floor(midway)) << "whole steps";
    EXPECT_EQ(levels->loadingPercentageText->text(), "") << "the label waits for the end";
    // Brings the total to 2.05 s, just past the panel's two seconds.
    t.run(1.05);
    EXPECT_EQ(levels->loadingPercentageText->text(), " 100 %");
    EXPECT_TRUE(levels->previousPanel->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(levels->loading->activeSelf());
}

}  // namespace
}  // namespace busway
