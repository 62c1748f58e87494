/*
 * Passes each call on a banner handle to the engine's AdsSystem, together with the unit that the
 * constructor had it create. One constructor gives a screen position and a default offset, the
 * other no position and the corner as offset.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdsSystem.h"

namespace busway::ads {

BannerView::BannerView(const std::string& unitId, AdSize size, AdPosition position)
    : unit_(AdsSystem::current().create(AdFormat::BannerView, unitId, size, position, {})) {}

BannerView::BannerView(const std::string& unitId, AdSize size, glm::ivec2 topLeft)
    : unit_(
          AdsSystem::current().create(AdFormat::BannerView, unitId, size, std::nullopt, topLeft)) {}

void BannerView::loadAd(const AdRequest& request) {
    AdsSystem::current().load(unit_, request);
}
void BannerView::show() {
    AdsSystem::current().show(unit_);
}
void BannerView::hide() {
    AdsSystem::current().hide(unit_);
}
void BannerView::destroy() {
    AdsSystem::current().destroy(unit_);
}

}  // namespace busway::ads
