/*
 * Plays Level 1 into its pause menu and checks what the interstitial does to the game clock. One
 * test launches the game with ads and leaves the menu by each button in turn, expecting an ad and
 * a running clock once it closes. The other starts a session directly in Level1 and expects play
 * to resume with no ad and no logged error.
 */
#include <gtest/gtest.h>

#include "level/GameplayScript.h"
#include "state/StoreKeys.h"
#include "tests/ads/AdsLaunch.h"

namespace busway::test {
namespace {

class LevelInterstitialTest : public AdsLaunchTest {
  protected:
    // Level 1 entered from the main menu, paused once the drive has started.
    GameplayScript& pausedLevel(AdsLaunch& game) {
        game.store().setInt(keys::level, 1);
        game.engine().scenes().load("Level1");
        game.run(1.0);
        GameplayScript& level = *game.engine().findOfType<GameplayScript>();
        level.SkipButton();
        game.frames(2);
        level.PauseButton();
        game.frames(2);
        return level;
    }
};

TEST_F(LevelInterstitialTest, ThePauseMenusWaysOutShowTheInterstitialAndTheGameRunsOnAfterIt) {
    struct Case {
        const char* button;
        void (GameplayScript::*press)();
    };
    for (const Case& c : {Case{"resume", &GameplayScript::ResumeButton},
                          Case{"restart", &GameplayScript::RestartButton},
                          Case{"main menu", &GameplayScript::MainMenuButton}}) {
        SCOPED_TRACE(c.button);
        auto game = launch();
        game->acceptTermsAndReachTheMainMenu();
        GameplayScript& level = pausedLevel(*game);
        // Proves the freeze took hold; otherwise a scale of 1 at the end would say nothing about
        // the button.
        ASSERT_EQ(Time::scale(), 0.0f);
        (level.*c.press)();
        ASSERT_NE(game->sdk().fullScreenAd(), nullptr);
        EXPECT_EQ(game->sdk().fullScreenAd()->format, ads::AdFormat::Interstitial);
        game->frames(3);
        // Read while the ad is still open: the manager must hold the button's 1, not the pause
        // menu's 0.
        EXPECT_EQ(game->manager().currentTimeScale, 1.0f) << "the scale the button set";
        game->press("AdsOverlay/Interstitial/Close");
        game->frames(3);
        EXPECT_EQ(Time::scale(), 1.0f) << "never left frozen";
        // The game is destroyed before its settings file is removed, so the next button starts
        // from a fresh store.
        game.reset();
        std::filesystem::remove(folder / SettingsStore::kFileName);
    }
}

TEST_F(LevelInterstitialTest, ALevelStartedWithoutTheStartUpSceneHasNoAdsAndPlaysOn) {
    SessionOptions options;
    options.assetsDir = BUSWAY_TEST_FIXTURES "/../../assets";
    options.dataDir = folder.string();
    options.startScene = "Level1";
    // Static state outlives a test, so a plugin left by an earlier one would spoil the null check
    // below.
    AdsPluginScript::instance = nullptr;
    Log::clear();
    GameSession session(options);
    session.store().setInt(keys::level, 1);
    ASSERT_TRUE(session.start());
    session.runFrames(30);
    GameplayScript& level = *session.engine().findOfType<GameplayScript>();
    level.SkipButton();
    level.PauseButton();
    session.runFrames(2);
    level.ResumeButton();
    session.runFrames(2);
    EXPECT_EQ(AdsPluginScript::Instance(), nullptr);
    EXPECT_EQ(session.engine().system<ads::AdsSystem>().fullScreenAd(), nullptr);
    EXPECT_FALSE(Log::contains("Interstitial is not ready yet"));
    EXPECT_EQ(Time::scale(), 1.0f);
    EXPECT_EQ(Log::errorCount(), 0u);
}

}  // namespace
}  // namespace busway::test
