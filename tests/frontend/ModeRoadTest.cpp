/*
 * Checks the screens of the mode road: the choice of mode, level, environment and bus. Each test
 * puts one screen's component on an object, calls its click handlers, and reads what it leaves for
 * later screens, either in the store or in a static that lasts for the process. Screens that set
 * themselves up on being shown are built inactive and activated once their lists are filled.
 */
#include <gtest/gtest.h>

#include "frontend/EnvironmentHandler.h"
#include "frontend/LevelSelectionScript.h"
#include "frontend/ModeSelectionScript.h"
#include "frontend/VehcileSelectionScript.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "state/GameConstants.h"
#include "state/StoreKeys.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

// The mode road's screens in a scene made in code, with the build's menu scenes to load.
class ModeRoadTest : public test::MenuTest {
  protected:
    ModeRoadTest() {
        t.engine().scenes().setBuildList(
            {"MainMenu", "LevelSelection", "Environment Selection", "BusSelection"});
        // Carries the tap sound that the mode test counts through plays().
        object("buttonclick").addComponent<AudioSource>().setClip(kTap);
    }
    // Has its value before the constructor body uses it, since members are initialised first.
    const AudioClipRef kTap{"synth/tap"};
};

// The number of levels to open is the stored progress, but at least one: 0 becomes 1, while 1 and
// 7 stay as they are. Three time trial clicks and one arcade click make the four taps.
TEST_F(ModeRoadTest, AModeIsStoredWithTheLevelsUnlockedSoFar) {
    auto& modes = object("Modes").addComponent<ModeSelectionScript>();
    struct Case {
        int unlocked;
        int opened;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{7, 7}}) {
        t.store().setInt(keys::UnlockedLevel, c.unlocked);
        modes.TimeTrialModeClicked();
        EXPECT_EQ(t.store().getInt(keys::SelectedMode), 2);
        EXPECT_EQ(t.store().getInt(keys::totalLevels), c.opened) << c.unlocked;
    }
    modes.ArcadeModeClicked();
    EXPECT_EQ(t.store().getInt(keys::SelectedMode), 3);
    EXPECT_EQ(plays(kTap), 4);
}

// With no total stored, only one of the six buttons is open, and showing the list already sets the
// current level to 1. A click passes an index from zero, so 4 is stored as level 5.
TEST_F(ModeRoadTest, TheWholeSceneLevelListOpensTotalLevelsAndStoresTheIndexPlusOne) {
    SceneObject& list = object("List", false);
    auto& levels = list.addComponent<LevelSelectionScript>();
    std::vector<SceneObject*> locks;
    for (int i = 0; i < 6; ++i) {
        SceneObject& button = object("Level" + std::to_string(i + 1));
        // The lock is the button's only child here, at index 0, with no label before it as on the
        // main level panel.
        locks.push_back(&object("Lock", true, &button));
        levels.levelButtons.push_back(&button.addComponent<Button>());
    }
    list.setActive(true);
    t.frame();
    EXPECT_EQ(levels.unlcokedLevels, 1) << "nothing stored: one level";
    EXPECT_FALSE(locks[0]->activeSelf());
    EXPECT_TRUE(locks[1]->activeSelf());
    EXPECT_EQ(t.store().getInt(keys::CurrentLevel), 1);
    EXPECT_TRUE(Log::contains("lockworking"));
    levels.LevelButtonClicked(4);
    EXPECT_EQ(t.store().getInt(keys::CurrentLevel), 5);
}

TEST_F(ModeRoadTest, AnEnvironmentIsKeptForTheProcess) {
    // The value is static and outlives the test, so it is set to 1 beforehand and put back at the
    // end for the tests that follow.
    GameConstants::enviormentNo = 1;
    object("Places").addComponent<EnvironmentHandler>().EnvironmentButtonClicked(3);
    EXPECT_EQ(GameConstants::enviormentNo, 3);
    GameConstants::enviormentNo = 1;
}

TEST_F(ModeRoadTest, TheCarouselWrapsAtBothEndsAndStartsOnTheFirstBus) {
    SceneObject& stand = object("Stand", false);
    auto& carousel = stand.addComponent<VehcileSelectionScript>();
    // All buses start hidden, so one that is visible later was shown by the carousel.
    for (int i = 0; i < 3; ++i)
        carousel.vehciles.push_back(&object("Bus" + std::to_string(i + 1), false));
    // Leaves an index from an earlier visit; showing the stand must return to bus 0 instead of
    // resuming at 2.
    VehcileSelectionScript::vehcileindex = 2;
    stand.setActive(true);
    // Gives the index of the only bus shown, -1 for none and -2 for several, so a bus left visible
    // after a switch is caught.
    auto shown = [&] {
        int on = -1;
        for (std::size_t i = 0; i < carousel.vehciles.size(); ++i)
            if (carousel.vehciles[i]->activeSelf()) on = on == -1 ? static_cast<int>(i) : -2;
        return on;
    };
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(t.store().getInt(keys::Vehicle1), 1);
    // One step left from index 0 wraps to 2, the last of three, and one step right from there
    // wraps back to 0.
    carousel.LeftButonClick();
    EXPECT_EQ(shown(), 2);
    carousel.RightButtonClick();
    EXPECT_EQ(shown(), 0);
    // Three steps right go through 1 and 2 and come back to 0, a full round.
    carousel.RightButtonClick();
    carousel.RightButtonClick();
    carousel.RightButtonClick();
    EXPECT_EQ(shown(), 0);
}

}  // namespace
}  // namespace busway
