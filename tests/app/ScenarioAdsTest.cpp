/*
 * Plays scenario ad commands against the simulated ads system and checks the text playAdCommand
 * returns when one cannot be carried out. Close and reward act on the ad on show; fill and latency
 * change the system's config.
 */
#include "app/ScenarioAds.h"

#include <gtest/gtest.h>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/FullScreenAd.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

using scenario::AdClose;
using scenario::AdReward;
using scenario::AdsFill;
using scenario::AdsLatency;
using scenario::Tilt;

TEST(ScenarioAds, CommandsThatNeedAnAdOnShowSayWhatWasThere) {
    test::TestEngine t;
    EXPECT_EQ(playAdCommand(AdClose{}), "expected a full-screen ad to close, saw no ad on show");
    EXPECT_EQ(playAdCommand(AdReward{}), "expected a rewarded video on show, saw no ad on show");

    ads::InterstitialAd ad("unit/i");
    ad.loadAd({});
    // Gives the load time to finish before the ad is shown.
    t.run(1.0);
    ad.show();
    // The refused reward leaves the interstitial up, so the close below still has something to
    // close.
    EXPECT_EQ(playAdCommand(AdReward{}),
              "expected a rewarded video on show, saw an interstitial on show");
    EXPECT_EQ(playAdCommand(AdClose{}), "");
    EXPECT_EQ(ads::AdsSystem::current().fullScreenAd(), nullptr);
}

TEST(ScenarioAds, FillAndLatencySetHowLaterLoadsGo) {
    test::TestEngine t;
    ads::AdsSystem& sdk = ads::AdsSystem::current();
    EXPECT_EQ(playAdCommand(AdsFill{false}), "");
    EXPECT_EQ(sdk.config().fillRate, 0.0);
    EXPECT_EQ(playAdCommand(AdsFill{true}), "");
    EXPECT_EQ(sdk.config().fillRate, 1.0);
    EXPECT_EQ(playAdCommand(AdsLatency{0.3}), "");
    EXPECT_EQ(sdk.config().latency, 0.3);
    // Tilt is a valid action, but not one for ads.
    EXPECT_EQ(playAdCommand(Tilt{0.5}), "expected an ad command");
}

}  // namespace
}  // namespace busway
