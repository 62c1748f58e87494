#pragma once

#include <functional>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsSystem.h"

namespace busway::ads {

// The SDK's global calls, as scripts make them. Main thread only, but for enqueue.
namespace MobileAds {

// Returns at once; onComplete hears each adapter's state on the reporting thread.
void initialize(std::function<void(const InitializationStatus&)> onComplete);
void setRequestConfiguration(const RequestConfiguration& configuration);
void setAppPauseOnFullScreenAd(bool pause);
// The time scale the app has, disregarding the SDK's own pause during a full-screen ad.
float appTimeScale();
// Hands an action to the main thread, where it runs in a later frame; safe from any thread.
void enqueueOnMainThread(std::function<void()> action);

}  // namespace MobileAds

// The consent switch of the mediated video network's adapter.
namespace MediatedVideoNetwork {
void setGdprConsent(bool consent);
}

}  // namespace busway::ads
