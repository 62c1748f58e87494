#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdUnit.h"

namespace busway::ads {

// What interstitials and rewarded videos share: load, ask whether loaded, show (once per load),
// destroy, and the reports of a full-screen ad.
class FullScreenAd {
  public:
    void loadAd(const AdRequest& request);
    bool isLoaded() const { return unit_->state == AdState::Loaded; }
    void show();
    void destroy();

    AdEvent<NoData>& onAdLoaded() { return unit_->loaded; }
    AdEvent<AdError>& onAdFailedToLoad() { return unit_->failedToLoad; }
    AdEvent<NoData>& onAdOpening() { return unit_->opening; }
    AdEvent<NoData>& onAdClosed() { return unit_->closed; }
    AdEvent<AdError>& onAdFailedToShow() { return unit_->failedToShow; }

    const AdUnit& unit() const { return *unit_; }

  protected:
    FullScreenAd(AdFormat format, const std::string& unitId);

    std::shared_ptr<AdUnit> unit_;
};

// A full-screen ad the player closes.
class InterstitialAd : public FullScreenAd {
  public:
    explicit InterstitialAd(const std::string& unitId)
        : FullScreenAd(AdFormat::Interstitial, unitId) {}

    AdEvent<NoData>& onAdLeavingApplication() { return unit_->leftApplication; }
};

// A video that plays for a while with a countdown and pays its reward only when watched to the
// end; closing it early pays nothing.
class RewardedAd : public FullScreenAd {
  public:
    explicit RewardedAd(const std::string& unitId) : FullScreenAd(AdFormat::Rewarded, unitId) {}

    AdEvent<Reward>& onUserEarnedReward() { return unit_->earnedReward; }
};

}  // namespace busway::ads
