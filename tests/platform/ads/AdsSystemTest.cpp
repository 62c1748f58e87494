/*
 * Exercises the ads SDK from request to report, with its latency, fill rate and failures set by
 * configuration so that outcomes are predictable. A load is recorded at once and reports success
 * or failure when the latency has passed; showing a loaded ad builds an overlay in the scene and
 * leads to opening, reward and closed reports. Listeners run on the reporting thread and append to
 * one list, which the tests read after running frames. Overlay, time scale and audio change within
 * the call itself, whereas the reports need further frames.
 */
#include "platform/ads/AdsSystem.h"

#include <gtest/gtest.h>

#include "platform/ads/BannerView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace busway::ads {
namespace {

// An engine with the SDK at a latency of a quarter second; ads record what they reported.
class AdsSystemTest : public ::testing::Test {
  protected:
    // The audio pause is global state, so it is cleared before each test and again in the
    // destructor; a full-screen ad left open would otherwise silence the tests that follow.
    AdsSystemTest() : sdk(AdsSystem::current()) {
        AudioSystem::setPaused(false);
        sdk.config().latency = 0.25;
        sdk.config().rewardedSeconds = 3.0;
    }
    ~AdsSystemTest() override { AudioSystem::setPaused(false); }

    // Every report of the ad as a line; listeners only write down (main thread waits meanwhile).
    template <class Ad>
    void record(Ad& ad) {
        ad.onAdLoaded().subscribe([this](const NoData&) { heard.push_back("loaded"); });
        ad.onAdFailedToLoad().subscribe(
            [this](const AdError& e) { heard.push_back("failed to load: " + e.message); });
        ad.onAdOpening().subscribe([this](const NoData&) { heard.push_back("opening"); });
        ad.onAdClosed().subscribe([this](const NoData&) { heard.push_back("closed"); });
        // Decided at compile time, because the reward event is asked for on rewarded ads alone; a
        // plain if would have to compile for the other ad types as well.
        if constexpr (std::is_same_v<Ad, RewardedAd>) {
            ad.onUserEarnedReward().subscribe([this](const Reward& r) {
                // The amount is cut to a whole number, so a reward of type "Reward" and amount 1
                // reads "reward Reward 1".
                heard.push_back("reward " + r.type + " " + std::to_string(int(r.amount)));
            });
        }
        // Banners are left out here: they appear by themselves once loaded and have no
        // failed-to-show report to listen to.
        if constexpr (!std::is_same_v<Ad, BannerView>) {
            ad.onAdFailedToShow().subscribe(
                [this](const AdError& e) { heard.push_back("failed to show: " + e.message); });
        }
    }
    // Looks below the overlay's root object. Null means that no such ad is on show, which several
    // tests rely on.
    SceneObject* overlay(const std::string& path) {
        return t.engine().findPath(std::string(AdOverlay::kRootName) + "/" + path);
    }

    test::TestEngine t;
    // Declared after the engine, so the engine is constructed before the current SDK is looked up.
    AdsSystem& sdk;
    std::vector<std::string> heard;
};

TEST_F(AdsSystemTest, ALoadReportsAfterItsLatencyInRealTimeEvenWhileTheGameIsFrozen) {
    InterstitialAd ad("unit/i");
    record(ad);
    // Game time stands still from here, so the load can come due only if its latency is counted in
    // real time.
    Time::setScale(0.0f);
    ad.loadAd({});
    t.frames(10);  // 0.17 s
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(ad.isLoaded());
    t.frames(6);  // 0.27 s
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad.isLoaded());
}

TEST_F(AdsSystemTest, FillRateDecidesEachLoadTheSameWayForTheSameSeed) {
    // Makes twelve loads at even odds and writes them as a string such as "F-FF--", one letter per
    // ad. The half second of running is twice the latency, so every load is decided before it is
    // read.
    auto outcomes = [&](std::uint64_t seed) {
        AdsConfig config = sdk.config();
        config.fillRate = 0.5;
        config.seed = seed;
        // Applying the configuration restarts the draws from the seed; otherwise the second round
        // with seed 3 would carry on where the first stopped and differ.
        sdk.configure(config);
        std::vector<std::unique_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 12; ++i) {
            ads.push_back(std::make_unique<InterstitialAd>("unit/i"));
            ads.back()->loadAd({});
        }
        t.run(0.5);
        std::string filled;
        for (const auto& ad : ads)
            filled += ad->isLoaded() ? 'F' : '-';
        return filled;
    };
    const std::string first = outcomes(7);
    // Both letters must occur, or equal strings could simply mean that every load ends the same
    // way.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
    EXPECT_EQ(outcomes(3), outcomes(3));
    EXPECT_NE(first, outcomes(8)) << "another seed, other draws";
}

TEST_F(AdsSystemTest, ModesOfTheCommandLine) {
    struct Case {
        const char* mode;
        double fillRate;
        const char* failure;
        double latency;
    };
    for (const Case& c :
         {Case{"fill", 1.0, "No fill", 0.5}, Case{"nofill", 0.0, "No fill", 0.5},
          Case{"fail", 0.0, "Network error", 0.5}, Case{"slow", 1.0, "No fill", 5.0}}) {
        SCOPED_TRACE(c.mode);
        const std::optional<AdsConfig> config = adsConfigForMode(c.mode);
        // Stops the case here, as the lines below read through the optional.
        ASSERT_TRUE(config);
        EXPECT_EQ(config->fillRate, c.fillRate);
        EXPECT_EQ(config->loadFailure, c.failure);
        EXPECT_EQ(config->latency, c.latency);
    }
    // An unknown mode gives no configuration instead of falling back to a default.
    EXPECT_FALSE(adsConfigForMode("sometimes"));
}

TEST_F(AdsSystemTest, AFailedLoadReportsTheConfiguredMessage) {
    // A fill rate of 0 makes every load fail, so the outcome does not depend on a draw.
    sdk.config().fillRate = 0.0;
    sdk.config().loadFailure = "Network error";
    RewardedAd ad("unit/r");
    record(ad);
    ad.loadAd({});
    t.run(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed to load: Network error"}));
    EXPECT_FALSE(ad.isLoaded());
}

TEST_F(AdsSystemTest, EveryRequestIsRecordedWithItsExtrasTestDevicesAndTheChildDirectedTag) {
    MobileAds::setRequestConfiguration({.tagForChildDirectedTreatment = true});
    BannerView banner("unit/b", kMediumRectangleSize, AdPosition::Center);
    banner.loadAd(
        AdRequestBuilder().addExtra("npa", "1").addExtra("npa", "0").addTestDevice("DEV").build());
    // Cleared between the two loads: the first request must keep the tag it was made with, and the
    // second must not inherit it.
    MobileAds::setRequestConfiguration({});
    RewardedAd rewarded("unit/r");
    rewarded.loadAd({});
    ASSERT_EQ(sdk.requests().size(), 2u);
    const RecordedRequest& first = sdk.requests()[0];
    EXPECT_EQ(first.format, AdFormat::BannerView);
    EXPECT_EQ(first.unitId, "unit/b");
    EXPECT_EQ(first.size, kMediumRectangleSize);
    EXPECT_EQ(first.request.extra("npa"), "0") << "a second extra of a name replaces the first";
    EXPECT_EQ(first.request.extras().size(), 1u);
    EXPECT_EQ(first.request.testDevices(), (std::vector<std::string>{"DEV"}));
    EXPECT_TRUE(first.childDirected);
    EXPECT_EQ(sdk.requests()[1].format, AdFormat::Rewarded);
    EXPECT_FALSE(sdk.requests()[1].childDirected);
    // Asking for an extra that was not set gives an empty string.
    EXPECT_EQ(sdk.requests()[1].request.extra("npa"), "");
}

TEST_F(AdsSystemTest, ADestroyedAdHearsNothingMoreAndALoadAgainDropsTheEarlierOutcome) {
    InterstitialAd gone("unit/i");
    record(gone);
    gone.loadAd({});
    // Destroyed while the load is still under way, so its report has to be dropped when the
    // latency runs out.
    gone.destroy();
    t.run(0.5);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(gone.isLoaded());
    gone.loadAd({});
    EXPECT_EQ(sdk.requests().size(), 1u) << "a destroyed ad loads no more";

    RewardedAd twice("unit/r");
    record(twice);
    twice.loadAd({});
    // Five frames are about 0.08 s, well inside the latency of 0.25 s, so the first load is still
    // pending when the second replaces it. Two reports here would mean that the earlier one
    // survived.
    t.frames(5);
    twice.loadAd({});
    t.run(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdsSystemTest, ALoadedBannerShowsByItselfAtItsPlaceAndHideKeepsTheView) {
    struct Case {
        AdPosition position;
        glm::vec2 corner;  // of the screen the view touches, 0..1, y up
    };
    for (const Case& c :
         {Case{AdPosition::TopRight, {1, 1}}, Case{AdPosition::BottomLeft, {0, 0}},
          Case{AdPosition::Top, {0.5f, 1}}, Case{AdPosition::Center, {0.5f, 0.5f}}}) {
        BannerView view("unit/b", kBannerSize, c.position);
        view.loadAd({});
        EXPECT_EQ(overlay("Banner"), nullptr) << "nothing shows before it has loaded";
        t.run(0.5);
        SceneObject* strip = overlay("Banner");
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->activeInHierarchy());
        const ScreenRect rect = *UiSystem::screenRect(*strip);
        EXPECT_EQ(rect.size(), glm::vec2(320, 50));
        const glm::vec2 screen(1280, 720);
        // Takes the point of the view at the same fraction as on the screen. For the top centre
        // that is (0.5, 1): a strip of 320 by 50 spans x from 480 to 800 and y from 670 to 720,
        // and the point is (640, 720).
        const glm::vec2 at = rect.min + (rect.max - rect.min) * c.corner;
        EXPECT_NEAR(at.x, screen.x * c.corner.x, 0.5f);
        EXPECT_NEAR(at.y, screen.y * c.corner.y, 0.5f);
        view.destroy();
        // The check waits for a frame, so the strip need not vanish within the call.
        t.frame();
        EXPECT_EQ(overlay("Banner"), nullptr);
    }

    BannerView view("unit/b", kBannerSize, AdPosition::Bottom);
    // Hiding before the load has to be remembered, because a banner otherwise shows itself on
    // loading.
    view.hide();
    view.loadAd({});
    t.run(0.5);
    EXPECT_EQ(overlay("Banner"), nullptr) << "hidden before it loaded";
    view.show();
    ASSERT_NE(overlay("Banner"), nullptr);
    view.hide();
    t.frame();
    EXPECT_EQ(overlay("Banner"), nullptr);
    view.show();
    EXPECT_NE(overlay("Banner"), nullptr);
    // Four loads from the loop and one from this view. The four destroyed views have also left the
    // list of banners.
    EXPECT_EQ(sdk.requests().size(), 5u) << "hide and show load nothing";
    EXPECT_EQ(sdk.bannerViews().size(), 1u);
}

// A strip along an edge narrows the safe area the HUD lays out in, so it never covers a control;
// a rectangle in the middle holds no edge.
TEST_F(AdsSystemTest, ABannerOnShowKeepsTheSafeAreaClearOfItsEdge) {
    // Measured before any banner exists, so the later checks compare against the screen's own safe
    // area.
    const ScreenRect clear = safeArea();
    BannerView top("unit/t", kBannerSize, AdPosition::TopRight);
    top.loadAd({});
    t.run(0.5);
    // The strip is 50 high and sits in a corner, yet the whole top edge moves down by that height;
    // the bottom edge stays.
    EXPECT_EQ(safeArea().max.y, clear.max.y - 50.0f);
    EXPECT_EQ(safeArea().min.y, clear.min.y);
    top.hide();
    t.frame();
    EXPECT_EQ(safeArea().max.y, clear.max.y) << "a hidden banner holds nothing";
    top.destroy();

    BannerView bottom("unit/b", kBannerSize, AdPosition::Bottom);
    BannerView middle("unit/m", kMediumRectangleSize, AdPosition::Center);
    bottom.loadAd({});
    middle.loadAd({});
    t.run(0.5);
    EXPECT_EQ(safeArea().min.y, clear.min.y + 50.0f);
    // The centred rectangle is loaded as well, so an unchanged top shows that it takes no space
    // from either edge.
    EXPECT_EQ(safeArea().max.y, clear.max.y);
    bottom.destroy();
    t.frame();
    EXPECT_EQ(safeArea().min.y, clear.min.y);
}

TEST_F(AdsSystemTest, AFreePlacedRectangleSitsWithItsTopLeftCornerThere) {
    BannerView view("unit/b", kMediumRectangleSize, glm::ivec2(100, 40));
    view.loadAd({});
    t.run(0.5);
    SceneObject* box = overlay("MediumRectangle");
    ASSERT_NE(box, nullptr);
    const ScreenRect rect = *UiSystem::screenRect(*box);
    EXPECT_EQ(rect.min.x, 100.0f);
    // The position counts down from the top, while screen rectangles count up from the bottom.
    // With 40 from the top of a 720 high screen, the upper edge lies at 680 and the lower one at
    // 430.
    EXPECT_EQ(rect.max.y, 720.0f - 40.0f);
    EXPECT_EQ(rect.size(), glm::vec2(300, 250));
}

TEST_F(AdsSystemTest, AnInterstitialCoversTheScreenUntilClosedAndPausesTheAppWhenAsked) {
    MobileAds::setAppPauseOnFullScreenAd(true);
    InterstitialAd ad("unit/i");
    record(ad);
    ad.loadAd({});
    t.run(0.5);
    // A scale other than 1 shows whether closing restores the app's own value or merely resets to
    // normal speed.
    Time::setScale(0.75f);
    ad.show();
    EXPECT_EQ(Time::scale(), 0.0f) << "the SDK's pause";
    EXPECT_TRUE(AudioSystem::paused());
    EXPECT_EQ(MobileAds::appTimeScale(), 0.75f) << "the app's own scale, under the pause";
    ASSERT_NE(overlay("Interstitial/Close"), nullptr);
    EXPECT_FALSE(ad.isLoaded()) << "shown once per load";
    t.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening"}));
    // The load was used up by the first show, so this one fails with a report while the first ad
    // stays open.
    ad.show();
    t.frames(2);
    EXPECT_EQ(heard.back(), "failed to show: the ad has not loaded");

    EXPECT_TRUE(sdk.closeFullScreenAd());
    // Time and sound are back as soon as the call returns; the closed report follows a little
    // later.
    EXPECT_EQ(Time::scale(), 0.75f);
    EXPECT_FALSE(AudioSystem::paused());
    EXPECT_EQ(sdk.fullScreenAd(), nullptr);
    t.frames(2);
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_EQ(overlay("Interstitial"), nullptr);
    EXPECT_FALSE(sdk.closeFullScreenAd()) << "nothing left to close";
}

// Closing must not write back the scale saved at the start of the pause when the app has chosen
// another one meanwhile.
TEST_F(AdsSystemTest, ATimeScaleTheAppSetDuringThePauseIsKept) {
    MobileAds::setAppPauseOnFullScreenAd(true);
    InterstitialAd ad("unit/i");
    ad.loadAd({});
    t.run(0.5);
    ad.show();
    Time::setScale(0.5f);
    sdk.closeFullScreenAd();
    EXPECT_EQ(Time::scale(), 0.5f);
}

TEST_F(AdsSystemTest, ARewardedVideoCountsDownAndPaysOnlyAtItsEnd) {
    RewardedAd ad("unit/r");
    record(ad);
    ad.loadAd({});
    t.run(0.5);
    ad.show();
    t.frame();
    SceneObject* countdown = overlay("Rewarded/Content/Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->get<Text>()->text(), "Reward in 3 s");
    EXPECT_EQ(overlay("Rewarded/Close/Label")->get<Text>()->text(), "Skip");
    t.run(1.5);
    // The countdown rounds up: about 1.52 s have been played, 1.48 s remain, and the text says 2.
    EXPECT_EQ(countdown->get<Text>()->text(), "Reward in 2 s");
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening"}));
    // Brings the total to about 3.1 s, just past the configured length of 3 s.
    t.run(1.6);
    EXPECT_EQ(countdown->get<Text>()->text(), "Reward earned!");
    EXPECT_EQ(overlay("Rewarded/Close/Label")->get<Text>()->text(), "Close");
    EXPECT_EQ(heard.back(), "reward Reward 1");
    // Keeps the finished video open for a while, as a reward tied to each frame after the end
    // would be paid again here.
    t.run(2.0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "reward Reward 1"), 1) << "paid once";
    sdk.closeFullScreenAd();
    t.frames(2);
    EXPECT_EQ(heard.back(), "closed");
}

TEST_F(AdsSystemTest, ARewardedVideoClosedEarlyPaysNothingAndFinishingItPaysAtOnce) {
    RewardedAd early("unit/r");
    record(early);
    early.loadAd({});
    t.run(0.5);
    early.show();
    t.run(1.0);
    sdk.closeFullScreenAd();
    // Runs well past the full length, so a countdown that survived the closing would have paid by
    // now.
    t.run(5.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"}));

    heard.clear();
    RewardedAd watched("unit/r");
    record(watched);
    watched.loadAd({});
    t.run(0.5);
    // The ad is loaded but not yet showing, and loading alone is not enough to finish a video.
    EXPECT_FALSE(sdk.finishRewardedVideo()) << "none on show";
    watched.show();
    EXPECT_TRUE(sdk.finishRewardedVideo());
    // Closed with no frame in between, so the reward and closed reports are both still on their
    // way and must arrive in that order.
    sdk.closeFullScreenAd();
    t.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "reward Reward 1", "closed"}));
}

// The load succeeds and only the show fails. The ad is spent all the same, so another load is
// needed before trying again.
TEST_F(AdsSystemTest, AShowThatFailsReportsItAndUsesTheAdUp) {
    sdk.config().showFails = true;
    RewardedAd ad("unit/r");
    record(ad);
    ad.loadAd({});
    t.run(0.5);
    ad.show();
    t.frames(2);
    EXPECT_EQ(heard.back(), "failed to show: The ad could not be shown");
    EXPECT_EQ(sdk.fullScreenAd(), nullptr);
    EXPECT_FALSE(ad.isLoaded());
}

TEST_F(AdsSystemTest, PressingAnAdReportsThatThePlayerLeftAndOpensNothing) {
    InterstitialAd ad("unit/i");
    bool left = false;
    ad.onAdLeavingApplication().subscribe([&](const NoData&) { left = true; });
    ad.loadAd({});
    t.run(0.5);
    ad.show();
    // Presses the ad by its id, without going through the overlay's controls.
    sdk.click(ad.unit().id);
    t.frames(2);
    EXPECT_TRUE(left);
    EXPECT_NE(sdk.fullScreenAd(), nullptr) << "the ad stays until closed";
}

TEST_F(AdsSystemTest, CallsFromTheReportingThreadAreRefused) {
    InterstitialAd ad("unit/i");
    // Listeners run on the reporting thread, so this call comes from the wrong thread. It has to
    // be turned down with a log line and leave no ad on show.
    ad.onAdLoaded().subscribe([&](const NoData&) { ad.show(); });
    ad.loadAd({});
    t.run(0.5);
    EXPECT_EQ(sdk.fullScreenAd(), nullptr);
    EXPECT_TRUE(Log::contains(
        "Ads: show was called on the reporting thread; hand it to the main-thread queue"));
}

TEST_F(AdsSystemTest, InitialisationReportsEachAdapterLater) {
    std::vector<std::string> adapters;
    // The callback fills the list after the call has returned, so the list must still exist when
    // the frames below run.
    MobileAds::initialize([&](const InitializationStatus& status) {
        for (const auto& [name, state] : status.adapters)
            adapters.push_back(name + (state == AdapterState::Ready ? " ready" : " not ready"));
    });
    EXPECT_EQ(sdk.initializeCount(), 1);
    EXPECT_TRUE(adapters.empty()) << "returns at once";
    t.run(0.5);
    EXPECT_EQ(adapters,
              (std::vector<std::string>{"HouseAdsAdapter ready", "VideoNetworkAdapter ready"}));
}

}  // namespace
}  // namespace busway::ads
