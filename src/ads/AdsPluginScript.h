#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Script.h"

namespace busway {

// An event without data whose listeners are added and removed one by one, in the order added.
class RewardEvent {
  public:
    using ListenerId = int;
    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    void raise() const;
    std::size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextId_ = 1;
};

// The ad manager: the one script that talks to the ads SDK and the consent kit. It comes with the
// start-up scene, outlives every scene load, and the screens reach it through Instance().
//
// Start-up: the terms dialog until the player has accepted the terms (at every launch until
// then), then the SDK initialisation, the first rewarded video and the splash scene. Each
// placement keeps at most one handle; a new request replaces it. SDK reports reach the handlers
// on the SDK's reporting thread; those that change state hand their work to the main-thread queue.
//
// Personalised ads: `userConsent` is not stored, but the consent kit's stored answer is, and a
// launch honours it, so a player who said no keeps non-personalised ads after a restart.
class AdsPluginScript : public Script {
    BUSWAY_COMPONENT(AdsPluginScript)

  public:
    static void describe(Describe<AdsPluginScript>& d);

    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";

    std::string privacyPolicyLink;
    std::string termAndServicesLink;
    RewardEvent onRewardedAdComplete;

    std::unique_ptr<ads::BannerView> bannerView;
    std::unique_ptr<ads::InterstitialAd> interstitial;
    std::unique_ptr<ads::RewardedAd> rewardedAd;
    std::unique_ptr<ads::BannerView> rectangleAdBannerView;
    float currentTimeScale = 1.0f;

    static Ref<AdsPluginScript> instance;
    static bool userConsent;

    // The recorded manager, else the one the loaded scenes hold (then recorded); none without.
    static AdsPluginScript* Instance();

    void ShowPrivacyDialog();
    void ShowStartUpGDPRComplince();
    void TermsOfServiceDialogClosed();
    void InitializeMobileAds();
    ads::AdRequest CreateAdRequest();

    void RequestBannerTop();
    void RequestBannerTopLeft();
    void RequestBannerTopRight();
    void RequestBannerBottom();
    void RequestBannerBottomLeft();
    void RequestBannerBottomRight();
    // `pos` is an ads::AdPosition value (0 top ... 6 centre).
    void RequestRectangle(int pos);
    void ShowBanner();
    void HideBanner();
    void ShowRectangleAd();
    void HideRectangleAd();

    void RequestInterstitial();
    void ShowInterstitial();
    bool isinterstitailaAvailable() const;
    void DestroyInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    Sequence ShowGDPRConsentDialogAndWait();
    void requestBanner(ads::AdPosition position);
    // Runs `work` on the main thread in a later frame, unless the manager is gone by then. The
    // handlers hold the manager by handle, so a report reaching a gone manager does nothing.
    static void onMainThread(const Ref<AdsPluginScript>& self,
                             std::function<void(AdsPluginScript&)> work);
    void subscribeBanner(ads::BannerView& view);
    void subscribeRectangle(ads::BannerView& view);
    void subscribeInterstitial(ads::InterstitialAd& ad);
    void subscribeRewarded(ads::RewardedAd& ad);
    void applyStoredConsent();
};

}  // namespace busway
