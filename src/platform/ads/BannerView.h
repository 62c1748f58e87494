#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdUnit.h"

namespace busway::ads {

// A banner or medium-rectangle view at one of the screen positions or at a free place (its
// top-left corner, in pixels from the screen's top-left). A loaded view shows by itself unless it
// was hidden; hide and show keep the view; destroy ends it.
class BannerView {
  public:
    BannerView(const std::string& unitId, AdSize size, AdPosition position);
    BannerView(const std::string& unitId, AdSize size, glm::ivec2 topLeft);

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    AdEvent<NoData>& onAdLoaded() { return unit_->loaded; }
    AdEvent<AdError>& onAdFailedToLoad() { return unit_->failedToLoad; }
    AdEvent<NoData>& onAdOpening() { return unit_->opening; }
    AdEvent<NoData>& onAdClosed() { return unit_->closed; }
    AdEvent<NoData>& onAdLeavingApplication() { return unit_->leftApplication; }

    const AdUnit& unit() const { return *unit_; }

  private:
    std::shared_ptr<AdUnit> unit_;
};

}  // namespace busway::ads
