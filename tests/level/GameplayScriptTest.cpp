/*
 * Takes a GameplayScript through a level's life: frozen intro, countdown, completion or failure,
 * pause, and the buttons that load another scene. The usual path is load(), startDriving() and
 * timed frames, after which the tests call the controller's methods directly and read the dialogs,
 * store, sound records and time scale. The scene loaded is Level3 throughout, while the level
 * number the controller acts on comes from the store, so tests write their keys before the call
 * that reads them. Building a level scene refills the shared level parts, so controller() then
 * means the new controller; a test that needs the old one keeps its own Ref.
 */
#include "level/GameplayScript.h"

#include <gtest/gtest.h>

#include <limits>

#include <ostream>
#include <string>
#include <vector>

#include "level/VehicleNitro.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "state/StoreKeys.h"
#include "tests/level/LevelFixture.h"

namespace busway {
namespace {

using test::kClickClip;
using test::kCompleteClip;
using test::kFailedClip;
using test::kNitroClip;
using test::LevelTest;

// drive(): a level that runs, skip pressed and one frame driven.
class GameplayScriptTest : public LevelTest {
  protected:
    // With the default limit the driven frame leaves levelTime at 89.75.
    void drive(float limit = 90.0f) {
        load(limit);
        startDriving();
        t.frame(0.25);
    }
    int stored(const char* key) { return t.store().getInt(key); }
    // Runs one frame more than the load operation takes, so the requested scene is active on
    // return.
    void awaitSceneLoad() { t.frames(LoadOperation::kFrames + 1); }
};

TEST_F(GameplayScriptTest, TheIntroWaitsFrozenAndIgnoresTheLevelUntilSkip) {
    load();
    // The fixture builds this camera inactive and the skip and driving buttons active, so these
    // checks show that the controller itself set up the intro.
    EXPECT_TRUE(level.animCam->activeSelf());
    EXPECT_FALSE(level.skip->activeSelf());
    for (const Ref<SceneObject>& button : level.buttons)
        EXPECT_FALSE(button->activeSelf()) << button->name();
    EXPECT_EQ(level.gameText->text(), "");
    EXPECT_EQ(Time::scale(), 0.0f);

    controller().ResumeButton();
    EXPECT_EQ(Time::scale(), 0.0f) << "resume outside the pause does nothing";
    // OK ends the freeze but does not start the game: twenty frames of 0.25 s follow, and
    // levelTime must still be 90 because skip was not pressed.
    level.objective->OkButtonClicked();
    runReal(5.0);
    controller().LevelCompleted();
    controller().LevelFailed();
    controller().PauseButton();
    runReal(2.0);

    EXPECT_FLOAT_EQ(controller().levelTime, 90.0f);
    // "--" is the fixture's initial text; finding it untouched shows that no countdown frame has
    // written to the HUD.
    EXPECT_EQ(level.timeText->text(), "--");
    EXPECT_FALSE(controller().isGameStarted || controller().isGameComplete ||
                 controller().gameIsOver || controller().isGamePaused);
    EXPECT_FALSE(level.completeDialog->activeSelf() || level.failDialog->activeSelf() ||
                 level.pauseDialog->activeSelf());
    // Checks that the key is absent, not that it reads 0, so even storing a zero reward would fail
    // here.
    EXPECT_FALSE(t.store().hasKey(keys::Earning));
    EXPECT_EQ(plays(kCompleteClip) + plays(kFailedClip) + plays(kClickClip), 0);
    EXPECT_EQ(Time::scale(), 1.0f);
}

TEST_F(GameplayScriptTest, SkipStartsTheDriveBehindTheFollowingCamera) {
    load();
    level.objective->OkButtonClicked();
    controller().SkipButton();
    EXPECT_TRUE(controller().isGameStarted);
    EXPECT_FALSE(level.skip->activeSelf());
    EXPECT_FALSE(level.animCam->activeSelf());
    // The fixture creates the driving camera disabled, so skip must have enabled it.
    EXPECT_TRUE(level.camera->enabled());
    t.frame(0.25);
    EXPECT_FLOAT_EQ(controller().levelTime, 89.75f);
}

struct CountdownCase {
    float limit;
    double frame;
    const char* shows;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter when a case fails.
void PrintTo(const CountdownCase& c, std::ostream* out) {
    *out << c.limit << " s, frame of " << c.frame << " s";
}

class Countdown : public GameplayScriptTest, public ::testing::WithParamInterface<CountdownCase> {};

// The text depends on what is left after the frame. From 60 s up it is m:ss with padded seconds,
// so 67.25 - 0.25 = 67 gives "1:07"; below that it is "0 : s " without padding and with a trailing
// space, so 7.5 - 0.25 = 7.25 gives "0 : 7 ". Fractions are dropped, not rounded: 59.75 reads 59.
// The quarter seconds are exact in binary, so 60.25 - 0.25 lands on the 60 s boundary itself.
TEST_P(Countdown, ShowsTheTimeLeftAfterTheFirstRunningFrame) {
    load(GetParam().limit);
    startDriving();
    t.frame(GetParam().frame);
    EXPECT_EQ(level.timeText->text(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(
    BothFormats, Countdown,
    ::testing::Values(CountdownCase{75.5f, test::TestEngine::kFrame, "1:15"},
                      CountdownCase{600.25f, 0.25, "10:00"}, CountdownCase{67.25f, 0.25, "1:07"},
                      CountdownCase{60.25f, 0.25, "1:00"}, CountdownCase{60.0f, 0.25, "0 : 59 "},
                      CountdownCase{43.0f, 0.25, "0 : 42 "}, CountdownCase{7.5f, 0.25, "0 : 7 "},
                      // A long frame that overshoots zero still reads 0.
                      CountdownCase{0.5f, 2.0, "0 : 0 "}));

TEST_F(GameplayScriptTest, RunningOutOfTimeFailsOnTheFrameAfterZeroIsPassed) {
    load(0.5f);
    startDriving();
    // The three frames leave 0.25, 0 and -0.25 s. Reaching zero is not yet a failure, and neither
    // is the frame that passes it.
    for (int frame = 0; frame < 3; ++frame) {
        t.frame(0.25);
        EXPECT_FALSE(controller().gameIsOver) << "frame " << frame;
        EXPECT_EQ(level.timeText->text(), "0 : 0 ") << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(controller().levelTime, -0.25f);

    // The fourth frame finds the time already negative: it fails the level and subtracts nothing
    // more, so levelTime stays at -0.25.
    t.frame(0.25);
    EXPECT_TRUE(controller().gameIsOver);
    EXPECT_EQ(plays(kFailedClip), 1);
    EXPECT_FLOAT_EQ(controller().levelTime, -0.25f);
    EXPECT_EQ(level.timeText->text(), "0 : 0 ");
    EXPECT_FALSE(level.camera->target);
    t.frame(0.25);
    EXPECT_FALSE(level.failDialog->activeSelf());
    t.frame(0.25);
    EXPECT_TRUE(level.failDialog->activeSelf()) << "half a second of real time later";

    // A completion after the failure must be ignored. The 1.5 s wait outlasts the one second a
    // completion dialog takes, so one opened by mistake would be visible.
    controller().LevelCompleted();
    runReal(1.5);
    EXPECT_FALSE(controller().isGameComplete);
    EXPECT_FALSE(level.completeDialog->activeSelf());
    EXPECT_FALSE(t.store().hasKey(keys::TotalEarning));
}

enum class Call { Complete, Fail };

void PrintTo(Call call, std::ostream* out) {
    *out << (call == Call::Complete ? "complete" : "fail");
}

// The parameter is a sequence of calls made without a frame between them; its first element alone
// decides the expected outcome.
class FirstCallWins : public GameplayScriptTest,
                      public ::testing::WithParamInterface<std::vector<Call>> {};

TEST_P(FirstCallWins, LaterCompletionsAndFailuresChangeNothing) {
    drive();
    for (Call call : GetParam())
        call == Call::Complete ? controller().LevelCompleted() : controller().LevelFailed();
    const bool completed = GetParam().front() == Call::Complete;
    // Long enough for either dialog, as failure opens its own after 0.5 s and completion after 1
    // s.
    runReal(1.5);
    controller().PauseButton();

    EXPECT_EQ(controller().isGameComplete, completed);
    EXPECT_EQ(controller().gameIsOver, !completed);
    EXPECT_EQ(plays(kCompleteClip), completed ? 1 : 0);
    EXPECT_EQ(plays(kFailedClip), completed ? 0 : 1);
    EXPECT_EQ(level.completeDialog->activeSelf(), completed);
    EXPECT_EQ(level.failDialog->activeSelf(), !completed);
    // The balance starts unset and must end equal to one reward; a second payment of at least 300
    // would show.
    EXPECT_EQ(stored(keys::TotalEarning), completed ? controller().earning : 0) << "paid once";
    EXPECT_FALSE(controller().isGamePaused) << "no pause once the level is over";
    EXPECT_FALSE(level.pauseDialog->activeSelf());
    EXPECT_EQ(Time::scale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Orders, FirstCallWins,
                         ::testing::Values(std::vector{Call::Complete, Call::Fail},
                                           std::vector{Call::Fail, Call::Complete},
                                           std::vector{Call::Complete, Call::Complete},
                                           std::vector{Call::Fail, Call::Fail},
                                           std::vector{Call::Complete, Call::Fail,
                                                       Call::Complete}));

class Reward : public GameplayScriptTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(Reward, IsDrawnFrom300To499AndPaidIntoTheBalance) {
    t.store().setInt(keys::TotalEarning, 1000);
    drive();
    // Seeded after drive() and directly before the completion, so that the reward is the first
    // number drawn. Any draw from the global generator in between would shift the sequence.
    Random::global().seed(GetParam());
    // A separate generator with the same seed predicts that first draw; the upper bound 500 is
    // exclusive, hence the 499 below.
    const int expected = Random(GetParam()).range(300, 500);

    controller().LevelCompleted();
    EXPECT_EQ(controller().earning, expected);
    EXPECT_GE(controller().earning, 300);
    EXPECT_LE(controller().earning, 499);
    // Earning holds this level's reward alone, while TotalEarning adds it to the 1000 stored
    // before.
    EXPECT_EQ(stored(keys::Earning), expected);
    EXPECT_EQ(stored(keys::TotalEarning), 1000 + expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Reward, ::testing::Values(1u, 2u, 99u, 123456789u));

// Only 100 below the limit, the smallest reward of 300 would overflow a plain int addition by 200,
// so the sum has to be capped at the maximum.
TEST_F(GameplayScriptTest, TheBalanceStopsAtTheLargestIntInsteadOfTurningNegative) {
    t.store().setInt(keys::TotalEarning, std::numeric_limits<int>::max() - 100);
    drive();
    controller().LevelCompleted();
    EXPECT_EQ(stored(keys::TotalEarning), std::numeric_limits<int>::max());
}

TEST_F(GameplayScriptTest, TheCompletionDialogOpensAfterOneRealSecondEvenWhenFrozen) {
    drive();
    controller().LevelCompleted();
    EXPECT_FALSE(level.camera->target) << "the camera stops following the bus";
    Time::setScale(0.0f);  // as an objective that freezes the game would
    // Three frames of 0.25 s stop just short of the delay and the fourth completes it. With the
    // scale at 0, a delay measured in game time would never end.
    runReal(0.75);
    EXPECT_FALSE(level.completeDialog->activeSelf());
    t.frame(0.25);
    EXPECT_TRUE(level.completeDialog->activeSelf());
    // The amount is read only after another 2.5 s of real time, by when the text must hold the
    // final sum behind a leading space.
    runReal(2.5);
    EXPECT_EQ(level.rewardText->text(), " " + std::to_string(controller().earning));
    EXPECT_TRUE(level.rewardText->richText());
}

struct UnlockCase {
    int level;
    int unlocked;
    int unlockedAfter;
};

void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << "level " << c.level << ", unlocked " << c.unlocked;
}

class Unlock : public GameplayScriptTest, public ::testing::WithParamInterface<UnlockCase> {};

// The next level opens only when the stored level equals the unlocked one: 5 with 5 gives 6.
// Replaying level 2 with 6 unlocked changes nothing, and neither does level 7 with 6 unlocked,
// which lies beyond the progress made. In the last row both are the largest int, where adding one
// would overflow, so the value must stay.
TEST_P(Unlock, OnlyTheHighestUnlockedLevelUnlocksTheNext) {
    t.store().setInt(keys::level, GetParam().level);
    t.store().setInt(keys::UnlockedLevel, GetParam().unlocked);
    drive();
    controller().LevelCompleted();
    EXPECT_EQ(stored(keys::UnlockedLevel), GetParam().unlockedAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, Unlock,
                         ::testing::Values(UnlockCase{5, 5, 6}, UnlockCase{2, 6, 6},
                                           UnlockCase{7, 6, 6}, UnlockCase{14, 14, 15},
                                           UnlockCase{0, 0, 1},
                                           UnlockCase{std::numeric_limits<int>::max(),
                                                      std::numeric_limits<int>::max(),
                                                      std::numeric_limits<int>::max()}));

// rateUs is the stored flag before the level: 0 while the panel has not been offered, 1
// afterwards. Level 0 is divisible by three as well but must not bring up the panel.
struct RateUsCase {
    int level;
    int rateUs;
    bool offered;
};

void PrintTo(const RateUsCase& c, std::ostream* out) {
    *out << "level " << c.level << ", RateUs " << c.rateUs;
}

class RateUsOffer : public GameplayScriptTest, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(RateUsOffer, OpensWithTheCompletionDialogOnEveryThirdLevel) {
    t.store().setInt(keys::level, GetParam().level);
    t.store().setInt(keys::RateUs, GetParam().rateUs);
    drive();
    controller().LevelCompleted();
    runReal(0.75);
    EXPECT_FALSE(level.rateUsPanel->activeSelf());
    // The fourth quarter second completes the delay, and dialog and panel must open in this same
    // frame.
    t.frame(0.25);
    EXPECT_TRUE(level.completeDialog->activeSelf());
    EXPECT_EQ(level.rateUsPanel->activeSelf(), GetParam().offered);
    EXPECT_EQ(stored(keys::RateUs), GetParam().offered ? 1 : GetParam().rateUs);
}

INSTANTIATE_TEST_SUITE_P(Levels, RateUsOffer,
                         ::testing::Values(RateUsCase{3, 0, true}, RateUsCase{6, 0, true},
                                           RateUsCase{9, 0, true}, RateUsCase{4, 0, false},
                                           RateUsCase{5, 0, false}, RateUsCase{6, 1, false},
                                           RateUsCase{0, 0, false}));

TEST_F(GameplayScriptTest, TheRateUsPanelIsOfferedOncePerInstallation) {
    t.store().setInt(keys::level, 3);
    drive();
    controller().LevelCompleted();
    runReal(1.0);
    ASSERT_TRUE(level.rateUsPanel->activeSelf());

    // Level 6 would qualify for an offer too, so only the flag stored by the first one can keep
    // the panel closed. It has to outlive the scene load, which replaces the controller and its
    // panel.
    t.store().setInt(keys::level, 6);
    controller().RestartButton();
    awaitSceneLoad();
    startDriving();
    t.frame(0.25);
    controller().LevelCompleted();
    runReal(1.0);
    EXPECT_TRUE(level.completeDialog->activeSelf());
    EXPECT_FALSE(level.rateUsPanel->activeSelf());
}

TEST_F(GameplayScriptTest, RatingOpensTheGivenPageAndClosesThePanelForGood) {
    // The opened pages are recorded statically, so earlier entries would spoil the exact
    // comparison below.
    Device::clearRecords();
    load();
    // Opened by hand, since no level is completed here and the fixture builds the panel inactive.
    level.rateUsPanel->setActive(true);
    controller().RateUsButton("https://example.com/busway");
    EXPECT_EQ(Device::openedUrls(), std::vector<std::string>{"https://example.com/busway"});
    EXPECT_EQ(stored(keys::RateUs), 1);
    EXPECT_FALSE(level.rateUsPanel->activeSelf());
    EXPECT_EQ(plays(kClickClip), 1);
}

struct NextCase {
    int level;
    const char* scene;
};

void PrintTo(const NextCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

class Next : public GameplayScriptTest, public ::testing::WithParamInterface<NextCase> {};

// The fixture's build list holds Level3, Level4 and Level14: after Level4 the build has no next.
TEST_P(Next, StoresTheNextLevelAndLoadsItOrTheMainMenuAfterTheLastOne) {
    t.store().setInt(keys::level, GetParam().level);
    drive();
    controller().LevelCompleted();
    // Leaves the game frozen behind the dialog, so the scale of 1 checked after the press must
    // come from NextButton().
    Time::setScale(0.0f);
    runReal(1.0);
    controller().NextButton();
    EXPECT_EQ(Time::scale(), 1.0f);
    EXPECT_TRUE(level.loadingPanel->activeSelf());
    // The number goes up even when no such scene exists: after level 4 the store holds 5 although
    // the main menu loads.
    EXPECT_EQ(stored(keys::level), GetParam().level + 1);
    EXPECT_EQ(plays(kClickClip), 1);
    awaitSceneLoad();
    EXPECT_EQ(t.engine().scenes().activeSceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Levels, Next,
                         ::testing::Values(NextCase{3, "Level4"}, NextCase{13, "Level14"},
                                           NextCase{4, "MainMenu"}, NextCase{14, "MainMenu"},
                                           NextCase{20, "MainMenu"}));

TEST_F(GameplayScriptTest, PauseFreezesTheCountdownUntilResume) {
    drive();
    const float left = controller().levelTime;
    controller().PauseButton();
    EXPECT_TRUE(controller().isGamePaused);
    EXPECT_TRUE(level.pauseDialog->activeSelf());
    EXPECT_EQ(Time::scale(), 0.0f);
    // Pressed again while paused: the click count must stay at one.
    controller().PauseButton();
    EXPECT_EQ(plays(kClickClip), 1) << "a second pause is ignored";
    controller().LevelCompleted();
    EXPECT_FALSE(controller().isGameComplete) << "no completion while paused";
    // Four real frames at scale 0 must not take anything off the countdown, which later goes on
    // from the same value.
    runReal(1.0);
    EXPECT_FLOAT_EQ(controller().levelTime, left);

    controller().ResumeButton();
    EXPECT_FALSE(controller().isGamePaused);
    EXPECT_FALSE(level.pauseDialog->activeSelf());
    EXPECT_EQ(Time::scale(), 1.0f);
    controller().ResumeButton();
    EXPECT_EQ(plays(kClickClip), 2) << "a second resume is ignored";
    t.frame(0.25);
    EXPECT_FLOAT_EQ(controller().levelTime, left - 0.25f);
}

struct LeaveCase {
    void (GameplayScript::*press)();
    const char* scene;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << "to " << c.scene;
}

class LeaveFromPause : public GameplayScriptTest,
                       public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveFromPause, ClosesThePauseAndLoadsTheScene) {
    drive();
    controller().PauseButton();
    // A Ref turns empty when its object is destroyed. This copy follows the old controller,
    // whereas level.controller is overwritten when a level scene is built.
    const Ref<GameplayScript> before = level.controller;
    (controller().*GetParam().press)();
    EXPECT_FALSE(before->isGamePaused);
    EXPECT_FALSE(level.pauseDialog->activeSelf());
    EXPECT_EQ(Time::scale(), 1.0f);
    // One click for the pause and one for the button that leaves it.
    EXPECT_EQ(plays(kClickClip), 2);
    awaitSceneLoad();
    EXPECT_EQ(t.engine().scenes().activeSceneName(), GetParam().scene);
    EXPECT_FALSE(before) << "the old level is gone";
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveFromPause,
                         ::testing::Values(LeaveCase{&GameplayScript::RestartButton, "Level3"},
                                           LeaveCase{&GameplayScript::MainMenuButton, "MainMenu"}));

struct TwoPressCase {
    const char* what;
    void (GameplayScript::*first)();
    void (GameplayScript::*second)();
    const char* scene;
    int storedLevel;
};

void PrintTo(const TwoPressCase& c, std::ostream* out) {
    *out << c.what;
}

class TwoPresses : public GameplayScriptTest, public ::testing::WithParamInterface<TwoPressCase> {};

// The stored level tells which press counted: "restart, next" must keep 3, and "next, next" must
// end at 4, not 5. Both forms of repeat are tried, one within the same frame and one a frame
// later.
TEST_P(TwoPresses, TheFirstNavigationWinsAndTheLoadingPanelCoversTheDialogAtOnce) {
    const TwoPressCase& c = GetParam();
    t.store().setInt(keys::level, 3);
    drive();
    controller().LevelCompleted();
    runReal(1.0);
    ASSERT_TRUE(level.completeDialog->activeSelf());
    const Ref<GameplayScript> old = level.controller;
    (controller().*c.first)();
    EXPECT_TRUE(level.loadingPanel->activeSelf());
    (controller().*c.second)();  // in the same frame
    t.frame();
    // The press goes to the old controller through its own Ref, guarded because the load may have
    // destroyed it by now.
    if (old) (old.get()->*c.second)();  // and while a load runs
    EXPECT_EQ(plays(kClickClip), 1) << "the second press does nothing";
    awaitSceneLoad();
    EXPECT_EQ(t.engine().scenes().activeSceneName(), c.scene);
    EXPECT_EQ(stored(keys::level), c.storedLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TwoPresses,
    ::testing::Values(TwoPressCase{"restart, next", &GameplayScript::RestartButton,
                                   &GameplayScript::NextButton, "Level3", 3},
                      TwoPressCase{"next, restart", &GameplayScript::NextButton,
                                   &GameplayScript::RestartButton, "Level4", 4},
                      TwoPressCase{"menu, next", &GameplayScript::MainMenuButton,
                                   &GameplayScript::NextButton, "MainMenu", 3},
                      TwoPressCase{"next, next", &GameplayScript::NextButton,
                                   &GameplayScript::NextButton, "Level4", 4}));

TEST_F(GameplayScriptTest, ARefusedLoadGivesTheDialogBack) {
    t.store().setInt(keys::level, 3);
    drive();
    controller().LevelCompleted();
    runReal(1.0);
    // MainMenu is missing from this list, so the request below is refused while Level3 stays
    // active.
    t.engine().scenes().setBuildList({"Startup", "Level3"});  // a build without the menu
    controller().MainMenuButton();
    runReal(0.5);
    EXPECT_EQ(t.engine().scenes().activeSceneName(), "Level3");
    EXPECT_FALSE(level.loadingPanel->activeSelf()) << "the dialog shows again";
    EXPECT_EQ(plays(kClickClip), 1);

    // With Level3 still in the list, a restart can now succeed, which shows that the refused load
    // did not leave the buttons locked.
    t.engine().scenes().setBuildList({"Startup", "MainMenu", "Level3"});
    const Ref<GameplayScript> before = level.controller;
    controller().RestartButton();
    EXPECT_TRUE(level.loadingPanel->activeSelf()) << "and its buttons work";
    awaitSceneLoad();
    EXPECT_FALSE(before) << "the level was loaded again";
}

TEST_F(GameplayScriptTest, RestartReloadsTheLevelWithAFreshController) {
    drive();
    controller().LevelFailed();
    controller().RestartButton();
    awaitSceneLoad();
    ASSERT_TRUE(level.controller);
    // The static instance must move to the new controller and not keep pointing at the destroyed
    // one.
    EXPECT_EQ(GameplayScript::instance, level.controller);
    EXPECT_FALSE(controller().gameIsOver);
    EXPECT_FLOAT_EQ(controller().levelTime, 90.0f);
    EXPECT_EQ(Time::scale(), 0.0f) << "back behind the intro";
}

TEST_F(GameplayScriptTest, TheNitroButtonDrivesTheNitroAndItsSound) {
    load();
    t.create("Afterburner1");
    t.create("Afterburner2");
    SceneObject& bus = t.create("Bus1");
    // The component is added while the bus is inactive, and the bus is switched on once both
    // Afterburner objects exist.
    bus.setActive(false);
    bus.addComponent<VehicleNitro>();
    bus.setActive(true);
    t.frame();
    AudioSource& sound = *controller().nitrobuttonsound;

    controller().NitroButtonClickedDown();
    EXPECT_TRUE(VehicleNitro::NitroClicked);
    // find() serves as the on and off check here: it yields the object while the button is held
    // and nothing after release.
    EXPECT_TRUE(t.engine().find("Afterburner1"));
    EXPECT_TRUE(sound.isPlaying());
    controller().NitroButtonClickedUp();
    EXPECT_FALSE(VehicleNitro::NitroClicked);
    EXPECT_FALSE(t.engine().find("Afterburner1"));
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(GameplayScriptTest, TheNitroSoundStillPlaysInALevelWithoutNitro) {
    load();
    controller().NitroButtonClickedDown();
    EXPECT_EQ(plays(kNitroClip), 1);
    controller().NitroButtonClickedUp();
    // The fixture's nitro clip loops, so it would play on if the release did not stop it, even
    // with no VehicleNitro in the scene.
    EXPECT_FALSE(controller().nitrobuttonsound->isPlaying());
    EXPECT_EQ(Log::errorCount(), 0u);
}

}  // namespace
}  // namespace busway
