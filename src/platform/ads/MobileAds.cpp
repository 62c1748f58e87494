/*
 * Forwards the SDK's global calls to the engine's AdsSystem and keeps no state of its own.
 */
#include "platform/ads/MobileAds.h"

namespace busway::ads {

void MobileAds::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdsSystem::current().initialize(std::move(onComplete));
}
void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
    AdsSystem::current().setRequestConfiguration(configuration);
}
void MobileAds::setAppPauseOnFullScreenAd(bool pause) {
    AdsSystem::current().setAppPauseOnFullScreenAd(pause);
}
float MobileAds::appTimeScale() {
    return AdsSystem::current().appTimeScale();
}
void MobileAds::enqueueOnMainThread(std::function<void()> action) {
    // Goes to the queue, whose mutex guards it against callers on other threads; the pause and
    // consent setters write plain fields with no lock.
    AdsSystem::current().mainThread().enqueue(std::move(action));
}

void MediatedVideoNetwork::setGdprConsent(bool consent) {
    AdsSystem::current().setMediatedNetworkConsent(consent);
}

}  // namespace busway::ads
