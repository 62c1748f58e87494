/*
 * Has the AdsSystem create a unit with no position and a default size, then hands that unit back
 * to it for each load, show and destroy.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdsSystem.h"

namespace busway::ads {

FullScreenAd::FullScreenAd(AdFormat format, const std::string& unitId)
    : unit_(AdsSystem::current().create(format, unitId, {}, std::nullopt, {})) {}

void FullScreenAd::loadAd(const AdRequest& request) {
    AdsSystem::current().load(unit_, request);
}
void FullScreenAd::show() {
    AdsSystem::current().show(unit_);
}
void FullScreenAd::destroy() {
    AdsSystem::current().destroy(unit_);
}

}  // namespace busway::ads
