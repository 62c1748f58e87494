/*
 * Checks the ad manager mostly through whole headless launches, from the terms dialog over the
 * splash to the main menu, pressing widgets as a player would. Results are read from the SDK's
 * recorded requests, the log, the overlays on screen and the time scale. Launches within one test
 * share a data folder, so a second launch acts as a restart with the first one's stored answers,
 * and the first game must be gone by then. Fill rate and show failures are set in the fixture's
 * config before launching. Two tests use a bare engine and clear the manager's static themselves.
 */
#include "ads/AdsPluginScript.h"

#include <gtest/gtest.h>

#include "ads/MedaitionSetting.h"
#include "platform/ads/AdsSystem.h"
#include "platform/consent/ConsentStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "state/StoreKeys.h"
#include "tests/ads/AdsLaunch.h"
#include "tests/support/TestEngine.h"

namespace busway::test {
namespace {

using ads::AdFormat;

// Keeps the order of the requests, so comparing the result checks the sequence of ads as well as
// their number.
std::vector<AdFormat> formats(ads::AdsSystem& sdk) {
    std::vector<AdFormat> made;
    for (const ads::RecordedRequest& r : sdk.requests())
        made.push_back(r.format);
    return made;
}

// Compares whole lines, so a longer line that merely holds the text is not counted. A launch
// clears the log, so counts cover the newest launch only.
std::size_t count(const std::string& line) {
    std::size_t n = 0;
    for (const std::string& l : Log::lines())
        n += l == line ? 1 : 0;
    return n;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AdsPluginScriptTest : public AdsLaunchTest {};

TEST_F(AdsPluginScriptTest, AFreshInstallWaitsForTheTermsBeforeAnyAdOrScene) {
    auto game = launch();
    game->frames(1);
    EXPECT_TRUE(game->shows("ConsentOverlay/TermsOfService"));
    EXPECT_EQ(game->store().getInt(keys::GDPRShown), 1) << "while the dialog is still open";
    // Five seconds is far longer than the splash lasts, so a start-up that did not wait for the
    // answer would have left the first scene by now.
    game->run(5.0);
    EXPECT_EQ(game->scene(), "Startup");
    EXPECT_TRUE(game->sdk().requests().empty());
    EXPECT_EQ(game->sdk().initializeCount(), 0);
    EXPECT_FALSE(Log::contains("Accepted Terms of Service"));

    game->press("ConsentOverlay/TermsOfService/Window/Accept");
    EXPECT_TRUE(Log::contains("Accepted Terms of Service"));
    EXPECT_TRUE(AdsPluginScript::userConsent);
    EXPECT_EQ(game->sdk().initializeCount(), 1);
    EXPECT_TRUE(game->sdk().appPauseOnFullScreenAd());
    // The press takes two frames, one with the finger down and one after it lifts. That is enough
    // to reach the splash scene, whose own requests follow one frame later.
    EXPECT_EQ(formats(game->sdk()), (std::vector<AdFormat>{AdFormat::Rewarded}));
    EXPECT_EQ(game->scene(), "Splash");
    game->frames(1);
    // The start-up's rewarded video, then the splash's interstitial and a second rewarded video.
    EXPECT_EQ(
        formats(game->sdk()),
        (std::vector<AdFormat>{AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Rewarded}));
    // At 60 frames a second this is 87 frames, 88 with the one above, which is just short of the
    // 90 that make 1.5 s. The six frames of the next run cross that mark.
    game->run(1.45);
    EXPECT_TRUE(Log::contains("Adapter: HouseAdsAdapter is initialized."));
    EXPECT_TRUE(Log::contains("Adapter: VideoNetworkAdapter is initialized."));
    EXPECT_EQ(game->scene(), "Splash");
    game->run(0.1);
    EXPECT_EQ(game->scene(), "MainMenu") << "1.5 s after the splash started";
    EXPECT_EQ(game->sdk().requests().size(), 4u) << "and the main menu's banner";
    EXPECT_EQ(game->sdk().requests().back().format, AdFormat::BannerView);
    EXPECT_TRUE(game->manager().isinterstitailaAvailable());
    // The manager lives in the persistent scene, which is why the scene changes above have not
    // destroyed it.
    EXPECT_EQ(game->manager().object().scene(), &game->engine().persistentScene());
}

// Started on its own there is no ad manager: the splash asks for nothing and still leads on.
TEST_F(AdsPluginScriptTest, ASplashStartedOnItsOwnLeadsToTheMainMenu) {
    // Starting at the splash skips the first scene, the one that holds the ad manager.
    auto game = launch("Splash");
    game->frames(1);
    EXPECT_EQ(AdsPluginScript::Instance(), nullptr);
    EXPECT_TRUE(game->sdk().requests().empty());
    game->run(1.6);
    EXPECT_EQ(game->scene(), "MainMenu");
}

TEST_F(AdsPluginScriptTest, AReturningPlayerGoesStraightOn) {
    // The unnamed game is destroyed at the end of this statement, so the next launch opens the
    // shared data folder alone. That launch also clears the log, so the acceptance line checked
    // below is its own.
    launch()->acceptTermsAndReachTheMainMenu();
    auto game = launch();
    game->frames(1);
    EXPECT_FALSE(game->shows("ConsentOverlay/TermsOfService"));
    EXPECT_TRUE(Log::contains("Accepted Terms of Service"));
    EXPECT_EQ(formats(game->sdk()), (std::vector<AdFormat>{AdFormat::Rewarded}));
    game->frames(1);
    EXPECT_EQ(game->scene(), "Splash");
}

TEST_F(AdsPluginScriptTest, QuittingWithTheTermsOpenShowsThemAgainAtTheNextLaunch) {
    // This game is destroyed with the dialog still unanswered. The next launch finds GDPRShown
    // already 1 and must still ask, so that flag alone does not count as acceptance.
    launch()->run(1.0);
    auto game = launch();
    EXPECT_EQ(game->store().getInt(keys::GDPRShown), 1);
    game->run(1.0);
    EXPECT_TRUE(game->shows("ConsentOverlay/TermsOfService"));
    EXPECT_EQ(game->scene(), "Startup");
    EXPECT_TRUE(game->sdk().requests().empty());
    EXPECT_FALSE(Log::contains("Accepted Terms of Service"));
}

// What a launch makes of the consent kit's stored answer for "Ads".
TEST_F(AdsPluginScriptTest, ALaunchHonoursTheStoredConsentAnswer) {
    struct Case {
        const char* what;
        int stored;  // 0: not answered
        const char* npa;
        std::optional<bool> networkConsent;
    };
    // A "no" sends "1" as npa and tells the network false; a "yes" sends "0" and true. Without an
    // answer the requests still carry "0", but the network is told nothing, which is why its
    // expected value is empty and not false.
    const Case cases[] = {
        {"not answered", 0, "0", std::nullopt},
        {"no", 1, "1", false},
        {"yes", 2, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner scope ends the first game before the second one opens the same data
            // folder.
            auto first = launch();
            first->acceptTermsAndReachTheMainMenu();
            // For case 0 nothing is written, so that the key stays absent as on a real first run.
            if (c.stored) first->store().setInt(consent::sectionKey("Ads"), c.stored);
        }
        auto game = launch();
        // Two seconds outlast the 1.5 s splash, so the main menu's banner is among the requests
        // too.
        game->run(2.0);
        // The start-up's rewarded video, the splash's two ads and the main menu's banner.
        ASSERT_EQ(game->sdk().requests().size(), 4u);
        for (const ads::RecordedRequest& r : game->sdk().requests())
            EXPECT_EQ(r.request.extra("npa"), c.npa);
        EXPECT_EQ(game->sdk().mediatedNetworkConsent(), c.networkConsent);
        // The game is closed before its settings file is removed. Without the file the next case
        // meets the terms dialog again, which its first launch needs to have something to press.
        game.reset();
        std::filesystem::remove(folder / SettingsStore::kFileName);
    }
}

TEST_F(AdsPluginScriptTest, TheConsentDialogOpensAtTheStoredAnswerAndItsNoOutlivesARestart) {
    const std::string toggle = "ConsentOverlay/Consent/Window/Section0";
    {
        auto game = launch();
        game->acceptTermsAndReachTheMainMenu();
        game->manager().ShowPrivacyDialog();
        game->frames(1);
        EXPECT_TRUE(game->engine().findPath(toggle)->get<Toggle>()->isOn()) << "not answered yet";
        EXPECT_EQ(game->engine()
                      .findPath("ConsentOverlay/Consent/Window/Policy2")
                      ->transform()
                      .findChild("Label")
                      ->object()
                      .get<Text>()
                      ->text(),
                  game->manager().privacyPolicyLink);
        // The toggle stood at on, so one press turns it off; the answer is checked after the
        // dialog has closed.
        game->press(toggle);
        game->press("ConsentOverlay/Consent/Window/Close");
        EXPECT_FALSE(AdsPluginScript::userConsent);
        EXPECT_EQ(game->sdk().mediatedNetworkConsent(), false);
        // Requests made earlier keep the value they were sent with, so a new one is needed to see
        // the changed answer.
        game->manager().RequestInterstitial();
        EXPECT_EQ(game->sdk().requests().back().request.extra("npa"), "1");
    }
    auto game = launch();
    // Runs to the main menu, so the start-up, splash and menu requests are all checked against the
    // stored "no".
    game->run(2.0);
    EXPECT_FALSE(AdsPluginScript::userConsent);
    for (const ads::RecordedRequest& r : game->sdk().requests())
        EXPECT_EQ(r.request.extra("npa"), "1");
    // Closed without a change, the dialog keeps the "no".
    game->manager().ShowPrivacyDialog();
    game->frames(1);
    EXPECT_FALSE(game->engine().findPath(toggle)->get<Toggle>()->isOn());
    game->press("ConsentOverlay/Consent/Window/Close");
    EXPECT_FALSE(AdsPluginScript::userConsent);
    // Turned on again: personalised from the next request, the network's switch on.
    game->manager().ShowPrivacyDialog();
    game->frames(1);
    // The toggle now starts at off, so the same press means "yes" this time.
    game->press(toggle);
    game->press("ConsentOverlay/Consent/Window/Close");
    EXPECT_TRUE(AdsPluginScript::userConsent);
    EXPECT_EQ(game->sdk().mediatedNetworkConsent(), true);
    game->manager().CreateAndLoadRewardedAd();
    EXPECT_EQ(game->sdk().requests().back().request.extra("npa"), "0");
}

TEST_F(AdsPluginScriptTest, EveryRequestIsChildDirectedForTheTestDeviceWithTheAccountsUnits) {
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    AdsPluginScript& ads = game->manager();
    ads.RequestBannerTop();
    // The rectangle is requested with the banner's unit and differs by its size, which is checked
    // at the end of the test.
    ads.RequestRectangle(static_cast<int>(ads::AdPosition::Center));
    // Changed after the banner and the rectangle, so that only the interstitial requested below
    // carries the refusal.
    AdsPluginScript::userConsent = false;
    ads.ShowRewardedAd();  // one has loaded: shown, nothing requested
    ads.RequestInterstitial();
    const std::vector<std::string> units = {
        // The start-up's and the splash's ads, and the main menu's banner.
        MedaitionSetting::rewardedAdId, MedaitionSetting::interstitialAdId,
        MedaitionSetting::rewardedAdId, MedaitionSetting::bannerAdId,
        // Then this test's own.
        MedaitionSetting::bannerAdId, MedaitionSetting::bannerAdId,
        MedaitionSetting::interstitialAdId};
    // Stops the test on a wrong count, because the loop indexes the requests by position.
    ASSERT_EQ(game->sdk().requests().size(), units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const ads::RecordedRequest& r = game->sdk().requests()[i];
        EXPECT_EQ(r.unitId, units[i]) << i;
        EXPECT_TRUE(r.childDirected) << i;
        EXPECT_EQ(r.request.testDevices(),
                  (std::vector<std::string>{MedaitionSetting::testAdDeviceId}));
        // With seven requests, only index 6 satisfies i + 1 == 7 and expects "1"; indices 0 to 5
        // were sent while consent still stood.
        EXPECT_EQ(r.request.extra("npa"), i + 1 == units.size() ? "1" : "0") << i;
    }
    // Index 5 is the rectangle: four requests come from the launch, then the banner at index 4.
    EXPECT_EQ(game->sdk().requests()[5].size, ads::kMediumRectangleSize);
}

TEST_F(AdsPluginScriptTest, ASecondManagerDestroysItselfOnceTheFirstIsRecorded) {
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    AdsPluginScript* first = AdsPluginScript::Instance();
    SceneObject& second = game->engine().activeScene()->createObject("AnotherManager");
    // The check runs as soon as the component is added, so the second manager is already marked
    // before any frame has passed. The object itself is gone after the next frame.
    second.addComponent<AdsPluginScript>();
    EXPECT_TRUE(second.isBeingDestroyed());
    game->frames(1);
    EXPECT_EQ(AdsPluginScript::Instance(), first);
    EXPECT_EQ(game->engine().findAllOfType<AdsPluginScript>().size(), 1u);
}

TEST(AdsPluginScriptAccessor, WithoutAManagerNoneIsRecordedAndTheNextCallSearchesAgain) {
    // The static outlives a test, so a manager left by an earlier one has to be cleared before the
    // lookup.
    AdsPluginScript::instance = nullptr;
    TestEngine t;
    EXPECT_EQ(AdsPluginScript::Instance(), nullptr);
    // A failed search must leave the static empty, or the manager created below would not be
    // found.
    EXPECT_FALSE(AdsPluginScript::instance);
    auto& manager = t.create("Manager").addComponent<AdsPluginScript>();
    EXPECT_EQ(AdsPluginScript::Instance(), &manager);
    EXPECT_EQ(AdsPluginScript::instance.get(), &manager);
}

TEST(AdsPluginScriptWithoutAds, OperationsOnPlacementsNeverRequestedDoNothing) {
    AdsPluginScript::instance = nullptr;
    TestEngine t;
    // No launch and no request precede these calls, so the banner, rectangle and interstitial they
    // act on do not exist yet.
    auto& manager = t.create("Manager").addComponent<AdsPluginScript>();
    EXPECT_FALSE(manager.isinterstitailaAvailable());
    manager.DestroyInterstitial();
    manager.ShowBanner();
    manager.HideBanner();
    manager.ShowRectangleAd();
    manager.HideRectangleAd();
    manager.ShowInterstitial();
    EXPECT_TRUE(Log::contains("Interstitial is not ready yet"));
    EXPECT_TRUE(ads::AdsSystem::current().requests().empty());
    EXPECT_TRUE(ads::AdsSystem::current().bannerViews().empty());
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(AdsPluginScriptTest, OneBannerViewAtATimeAcrossTwoMainMenuEntries) {
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    // The main menu asks for its banner each time its scene starts.
    for (int entry = 1; entry <= 2; ++entry) {
        // The first round uses the main menu the launch has already reached; the second leaves for
        // a level and comes back, which starts the menu scene again.
        if (entry > 1) {
            game->engine().scenes().load("Level1");
            game->run(0.5);
            EXPECT_TRUE(game->shows("AdsOverlay/Banner")) << "a scene load leaves it";
            game->engine().scenes().load("MainMenu");
            game->frames(2);
        }
        game->run(1.0);
        // The second entry requests another banner, yet one view remains: the new banner replaces
        // the old one instead of adding to it.
        EXPECT_EQ(game->sdk().bannerViews().size(), 1u);
        EXPECT_EQ(count("**************Baner Loaded*************"),
                  static_cast<std::size_t>(entry));
        EXPECT_EQ(count("HandleAdLoaded event received"), static_cast<std::size_t>(entry));
        EXPECT_TRUE(game->shows("AdsOverlay/Banner"));
    }
    // The fixture's config was handed over at launch, so the running SDK's own config is changed
    // here. The old banner is given up for the new request, and as that one fails, no banner is
    // left on screen.
    game->sdk().config().fillRate = 0.0;
    game->manager().RequestBannerTopRight();
    game->run(1.0);
    EXPECT_EQ(count("**************Baner Loaded*************"), 3u)
        << "logged when the load fails too";
    EXPECT_TRUE(Log::contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_FALSE(game->shows("AdsOverlay/Banner"));
}

TEST_F(AdsPluginScriptTest, HideAndShowBringBackTheBannerButTheRectangleMustBeRequestedAgain) {
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    AdsPluginScript& ads = game->manager();
    ads.RequestBannerBottom();
    ads.RequestRectangle(static_cast<int>(ads::AdPosition::TopLeft));
    game->run(1.0);
    EXPECT_TRUE(game->shows("AdsOverlay/Banner"));
    EXPECT_TRUE(game->shows("AdsOverlay/MediumRectangle"));
    // Taken after both ads have loaded, so that any request made by hiding or showing would change
    // the number.
    const std::size_t requests = game->sdk().requests().size();
    ads.HideBanner();
    ads.HideRectangleAd();
    game->frames(1);
    EXPECT_FALSE(game->shows("AdsOverlay/Banner"));
    EXPECT_FALSE(game->shows("AdsOverlay/MediumRectangle"));
    ads.ShowBanner();
    ads.ShowRectangleAd();
    game->frames(1);
    EXPECT_TRUE(game->shows("AdsOverlay/Banner"));
    EXPECT_FALSE(game->shows("AdsOverlay/MediumRectangle"));
    EXPECT_EQ(game->sdk().requests().size(), requests);
    // Valid positions run from 0 to 6. The value 7 is refused before anything reaches the SDK, so
    // the request count stays as it was.
    ads.RequestRectangle(7);
    EXPECT_TRUE(
        Log::contains("RequestRectangle: 7 is no screen position (0 top to 6 centre); no rectangle "
                      "was requested"));
    EXPECT_EQ(game->sdk().requests().size(), requests);
}

TEST_F(AdsPluginScriptTest, AnInterstitialBeforeItHasLoadedOnlyLogs) {
    auto game = launch();
    game->frames(1);
    game->press("ConsentOverlay/TermsOfService/Window/Accept");
    ASSERT_EQ(game->scene(), "Splash");
    // One frame lets the splash make its requests but is too short for the interstitial to load.
    game->frames(1);
    game->manager().ShowInterstitial();
    EXPECT_TRUE(Log::contains("Interstitial is not ready yet"));
    EXPECT_EQ(game->sdk().fullScreenAd(), nullptr);
    EXPECT_EQ(game->sdk().requests().size(), 3u);
    AdsPluginScript& ads = game->manager();
    // Destroyed while its load is still under way. The second that follows is enough for an
    // interstitial to load in the other tests, so a late result would show up here.
    ads.DestroyInterstitial();
    EXPECT_FALSE(ads.isinterstitailaAvailable());
    game->run(1.0);
    EXPECT_FALSE(ads.isinterstitailaAvailable()) << "a destroyed one never loads";
}

TEST_F(AdsPluginScriptTest,
       ClosingAnInterstitialRestoresTheTimeScaleAtItsOpeningAndRequestsTheNext) {
    struct Case {
        const char* what;
        float before;
        std::optional<float> meanwhile;  // set by a screen while the ad is up
        float after;
    };
    // In the third case a screen sets the scale to 0 during the ad, and closing still gives 1: the
    // scale recorded at the opening overwrites whatever was set in between.
    const Case cases[] = {
        {"running", 1.0f, std::nullopt, 1.0f},
        {"slowed", 0.5f, std::nullopt, 0.5f},
        {"a screen froze the game meanwhile", 1.0f, 0.0f, 1.0f},
    };
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives the interstitial requested by the previous round's close time to load; without the
        // wait, the next show would find nothing ready.
        game->run(1.0);
        ASSERT_TRUE(game->manager().isinterstitailaAvailable());
        const std::size_t requests = game->sdk().requests().size();
        Time::setScale(c.before);
        game->manager().ShowInterstitial();
        EXPECT_EQ(Time::scale(), 0.0f) << "the SDK pauses the app";
        game->frames(3);
        // The recorded value is the scale from before the pause, not the 0 that the SDK has set by
        // now. Recording the 0 would leave the game frozen after the ad.
        EXPECT_EQ(game->manager().currentTimeScale, c.before);
        if (c.meanwhile) Time::setScale(*c.meanwhile);
        game->press("AdsOverlay/Interstitial/Close");
        game->frames(2);
        EXPECT_EQ(Time::scale(), c.after);
        EXPECT_TRUE(Log::contains("HandleInterstitialClosed event received"));
        EXPECT_EQ(game->sdk().requests().size(), requests + 1);
        EXPECT_EQ(game->sdk().requests().back().format, AdFormat::Interstitial);
    }
    EXPECT_EQ(count("HandleInterstitialOpened event received"), 3u);
}

TEST_F(AdsPluginScriptTest, ShowingARewardedVideoTwiceWithNothingLoadedToastsAndRequestsTwice) {
    // Has to be set before launching, since the launch passes the config on. With a fill rate of 0
    // no request brings an ad.
    config.fillRate = 0.0;
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    const std::size_t requests = game->sdk().requests().size();
    // No frame runs between the two calls, so the second comes while the first call's request is
    // still open; it makes its own request all the same.
    game->manager().ShowRewardedAd();
    game->manager().ShowRewardedAd();
    EXPECT_EQ(Device::toasts(), (std::vector<std::string>(
                                    2, "Sorry! no Video is available Right Now Try again Later")));
    EXPECT_EQ(formats(game->sdk()).size(), requests + 2);
    EXPECT_EQ(game->sdk().requests().back().format, AdFormat::Rewarded);
    EXPECT_EQ(count("Rewarded ad is not ready yet"), 2u);
    game->frames(1);
    EXPECT_TRUE(game->shows("ToastOverlay/Toast")) << "the player sees it";
    // The failure is reported some time after the request, so the log line needs this wait.
    game->run(1.0);
    EXPECT_TRUE(Log::contains("HandleRewardedAdFailedToLoad event received with message: No fill"));
}

TEST_F(AdsPluginScriptTest, AWatchedVideoRaisesTheRewardOnceAndTheNextIsRequested) {
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    AdsPluginScript& ads = game->manager();
    std::vector<std::string> heard;
    // The returned handle is kept because removing the listener later needs it. The second
    // listener stays to the end, so its handle is dropped.
    const auto first = ads.onRewardedAdComplete.addListener([&] { heard.push_back("first"); });
    ads.onRewardedAdComplete.addListener([&] { heard.push_back("second"); });
    const std::size_t requests = game->sdk().requests().size();
    ads.ShowRewardedAd();
    game->run(1.0);
    EXPECT_TRUE(heard.empty()) << "still playing";
    EXPECT_EQ(Time::scale(), 0.0f) << "paused while it plays";
    // Together with the second above this makes 5.5 s, enough for the video to finish. The reward
    // is raised at that point, before the player closes the ad.
    game->run(4.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Log::contains("HandleRewardedAdRewarded event received for 1 Reward"));
    EXPECT_TRUE(Log::contains("HandleRewardedAdOpening event received"));
    EXPECT_EQ(game->sdk().requests().size(), requests) << "nothing before the close";
    game->press("AdsOverlay/Rewarded/Close");
    game->frames(2);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(game->sdk().requests().size(), requests + 1);
    EXPECT_EQ(game->sdk().requests().back().format, AdFormat::Rewarded);
    EXPECT_TRUE(Log::contains("HandleRewardedAdClosed event received"));
    EXPECT_EQ(Time::scale(), 1.0f);

    // A listener removed hears no more; a video closed early pays nothing.
    ads.onRewardedAdComplete.removeListener(first);
    // Lets the video requested by the last close load, so that the next show has one to play.
    game->run(1.0);
    ads.ShowRewardedAd();
    game->run(1.0);
    game->press("AdsOverlay/Rewarded/Close");
    // Waits longer than a full video takes, so a reward still pending from the one closed after a
    // second would have arrived. The replacement also loads in this time.
    game->run(6.0);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(game->sdk().requests().size(), requests + 2);
    ads.ShowRewardedAd();
    game->run(5.5);
    // Three videos were shown: the first paid both listeners, the second was closed early and paid
    // none, and the third paid only the listener still attached.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(AdsPluginScriptTest, ARewardWithNoOneListeningIsNotKeptForLater) {
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    AdsPluginScript& ads = game->manager();
    ads.ShowRewardedAd();
    // Ends the video at once instead of running its full length, so the reward is raised while no
    // listener is attached.
    game->sdk().finishRewardedVideo();
    game->press("AdsOverlay/Rewarded/Close");
    game->frames(2);
    EXPECT_TRUE(Log::contains("HandleRewardedAdRewarded event received for 1 Reward"));
    int heard = 0;
    // Added after the reward was raised; a reward held back for later would reach this listener
    // during the next two seconds.
    ads.onRewardedAdComplete.addListener([&] { ++heard; });
    game->run(2.0);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(AdsPluginScriptTest, AVideoThatFailsToShowIsReplaced) {
    // The video loads as usual and fails only when shown, unlike the fill rate, which stops it
    // from loading.
    config.showFails = true;
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    const std::size_t requests = game->sdk().requests().size();
    game->manager().ShowRewardedAd();
    game->frames(3);
    EXPECT_TRUE(Log::contains(
        "HandleRewardedAdFailedToShow event received with message: The ad could not be shown"));
    // No close is pressed here, so the one new request comes from the failure itself. It leaves
    // the player a video to try next.
    EXPECT_EQ(game->sdk().requests().size(), requests + 1);
}

TEST_F(AdsPluginScriptTest, InitialisationWithAnAdapterNotReadyIsOnlyLogged) {
    // A fill rate of 0 also makes this adapter report that it is not ready. Reaching the main menu
    // shows that the start-up does not depend on it.
    config.fillRate = 0.0;
    auto game = launch();
    game->acceptTermsAndReachTheMainMenu();
    EXPECT_TRUE(Log::contains("Adapter: VideoNetworkAdapter not ready."));
    EXPECT_EQ(game->scene(), "MainMenu");
}

}  // namespace
}  // namespace busway::test
