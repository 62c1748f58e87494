/*
 * Runs the ads from launch to reward: accepting the terms sets the consent flag, starts the SDK,
 * requests a first rewarded video and loads the splash scene. Each placement follows one path: a
 * handle is made, its handlers are subscribed, and only then is the load requested. All requests
 * go through CreateAdRequest, which reads the consent flag at that moment, so the flag must be
 * settled before anything loads. Closing an interstitial or a rewarded video requests its
 * successor, so those two keep themselves supplied once started.
 */
#include "ads/AdsPluginScript.h"

#include <charconv>

#include "ads/AdCreatives.h"
#include "ads/MedaitionSetting.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/MobileAds.h"
#include "platform/consent/ConsentDialog.h"
#include "platform/consent/ConsentStore.h"
#include "platform/consent/TermsOfServiceDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {
namespace {

using consent::ConsentState;

// Looked up on every call instead of being cached, so a current engine must exist whenever consent
// is read or written.
SettingsStore& store() {
    return Engine::current().store();
}

constexpr const char* kConsentTitle = "Ads Personalization";
constexpr const char* kConsentDescription =
    "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
    "receive ads, but they will no longer be tailored toward you.";
constexpr const char* kNoVideoToast = "Sorry! no Video is available Right Now Try again Later";

// The privacy policies of the ads SDK's provider, the engine's maker, the game, the second ad
// network and the analytics provider, in the order the consent dialog lists them.
std::vector<std::string> privacyPolicies(const std::string& gamePolicy) {
    return {"https://busway.example/privacy/ads-sdk", "https://busway.example/privacy/engine",
            gamePolicy, "https://busway.example/privacy/video-network",
            "https://busway.example/privacy/analytics"};
}

// A whole amount without a decimal point, else the shortest text that reads back the same.
std::string generalNumber(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 always suffice and the
    // error code needs no check. No terminator is written, which is why the string ends at
    // result.ptr. For example 10.0 gives "10" and 2.5 gives "2.5".
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

RewardEvent::ListenerId RewardEvent::addListener(std::function<void()> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    // Returns the id just stored and then moves on: the first listener gets 1, the second 2.
    // Removing a listener does not free its id for reuse.
    return nextId_++;
}

void RewardEvent::removeListener(ListenerId id) {
    // An id that is unknown or already removed matches nothing and leaves the list as it was.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void RewardEvent::raise() const {
    // A listener may remove itself (or another) while it runs.
    const auto snapshot = listeners_;
    // Walking the copy means that a listener removed during this call still runs if its turn had
    // not come, and one added during it waits for the next raise.
    for (const auto& [id, listener] : snapshot)
        listener();
}

Ref<AdsPluginScript> AdsPluginScript::instance;
bool AdsPluginScript::userConsent = false;

// The strings are separate from the C++ names, so renaming a method here does not change the name
// it is registered under. Only the two links are fields; the ad handles, the reward event and the
// saved time scale are not described.
void AdsPluginScript::describe(Describe<AdsPluginScript>& d) {
    d.field("privacyPolicyLink", &AdsPluginScript::privacyPolicyLink);
    d.field("termAndServicesLink", &AdsPluginScript::termAndServicesLink);
    d.method("ShowPrivacyDialog", &AdsPluginScript::ShowPrivacyDialog);
    d.method("ShowStartUpGDPRComplince", &AdsPluginScript::ShowStartUpGDPRComplince);
    d.method("TermsOfServiceDialogClosed", &AdsPluginScript::TermsOfServiceDialogClosed);
    d.method("InitializeMobileAds", &AdsPluginScript::InitializeMobileAds);
    d.method("RequestBannerTop", &AdsPluginScript::RequestBannerTop);
    d.method("RequestBannerTopLeft", &AdsPluginScript::RequestBannerTopLeft);
    d.method("RequestBannerTopRight", &AdsPluginScript::RequestBannerTopRight);
    d.method("RequestBannerBottom", &AdsPluginScript::RequestBannerBottom);
    d.method("RequestBannerBottomLeft", &AdsPluginScript::RequestBannerBottomLeft);
    d.method("RequestBannerBottomRight", &AdsPluginScript::RequestBannerBottomRight);
    d.method("RequestRectangle", &AdsPluginScript::RequestRectangle);
    d.method("ShowBanner", &AdsPluginScript::ShowBanner);
    d.method("HideBanner", &AdsPluginScript::HideBanner);
    d.method("ShowRectangleAd", &AdsPluginScript::ShowRectangleAd);
    d.method("HideRectangleAd", &AdsPluginScript::HideRectangleAd);
    d.method("RequestInterstitial", &AdsPluginScript::RequestInterstitial);
    d.method("ShowInterstitial", &AdsPluginScript::ShowInterstitial);
    d.method("DestroyInterstitial", &AdsPluginScript::DestroyInterstitial);
    d.method("CreateAndLoadRewardedAd", &AdsPluginScript::CreateAndLoadRewardedAd);
    d.method("ShowRewardedAd", &AdsPluginScript::ShowRewardedAd);
    // Registered as a sequence because it returns a Sequence that suspends while the dialog is
    // open; ShowPrivacyDialog is the plain method that starts it.
    d.sequence("ShowGDPRConsentDialogAndWait", &AdsPluginScript::ShowGDPRConsentDialogAndWait);
}

AdsPluginScript* AdsPluginScript::Instance() {
    // The search runs only while nothing is recorded. If it finds no manager the result is null
    // and the next call searches again, so callers must check the pointer.
    if (!instance) instance = Engine::current().findOfType<AdsPluginScript>();
    return instance.get();
}

void AdsPluginScript::onCreate() {
    if (!instance) {
        // The manager has to survive the splash scene load that it starts itself, and later loads
        // too, or its handles and reward listeners would go with the scene.
        Engine::current().keepAcrossLoads(object());
        ads::AdsSystem::current().setCreatives(gameAdCreatives());
    } else if (instance.get() != this) {
        // Another manager is already recorded, so this one goes, together with its whole object
        // and not just the script.
        Engine::current().destroy(object());
    }
}

void AdsPluginScript::onStart() {
    // Shown at every launch until the terms are accepted: quitting with the dialog open is not
    // an acceptance. "GDPRShown" is still written, as before.
    if (consent::termsAccepted(store())) {
        // Returning players take the same path as those who have just pressed accept, so consent,
        // SDK start and scene load stay in one place.
        TermsOfServiceDialogClosed();
        return;
    }
    ShowStartUpGDPRComplince();
}

void AdsPluginScript::onDestroy() {
    // No report may reach a manager that is gone.
    for (auto* view : {bannerView.get(), rectangleAdBannerView.get()})
        if (view) view->destroy();
    // Any handle may still be null here, since each is made only by its first request.
    if (interstitial) interstitial->destroy();
    if (rewardedAd) rewardedAd->destroy();
}

void AdsPluginScript::ShowStartUpGDPRComplince() {
    // The callback holds the manager by handle, so closing the dialog after the manager has gone
    // does nothing.
    consent::TermsOfServiceDialog()
        .setTermsOfServiceLink(termAndServicesLink)
        .setPrivacyPolicyLink(privacyPolicyLink)
        .show([self = Ref<AdsPluginScript>(this)] {
            if (self) self->TermsOfServiceDialogClosed();
        });
    store().setInt(keys::GDPRShown, 1);
}

void AdsPluginScript::TermsOfServiceDialogClosed() {
    Log::info("Accepted Terms of Service");
    // Consent starts as true and the stored answer is applied over it. Both steps must come before
    // InitializeMobileAds, whose rewarded video request already carries the flag.
    userConsent = true;
    applyStoredConsent();
    InitializeMobileAds();
    Engine::current().scenes().load(scenes::splashBuildIndex);
}

void AdsPluginScript::applyStoredConsent() {
    // Without an answer the flag keeps the value the caller set, and the video network is told
    // nothing. A stored no turns the flag back to false, and either answer is passed on to the
    // network.
    switch (consent::storedConsent(store(), ADS_PERSONALIZATION_CONSENT)) {
        case ConsentState::NotAnswered:
            break;
        case ConsentState::No:
            userConsent = false;
            ads::MediatedVideoNetwork::setGdprConsent(false);
            break;
        case ConsentState::Yes:
            userConsent = true;
            ads::MediatedVideoNetwork::setGdprConsent(true);
            break;
    }
}

void AdsPluginScript::InitializeMobileAds() {
    ads::MobileAds::setAppPauseOnFullScreenAd(true);
    // Reported on the SDK's thread: it only logs.
    ads::MobileAds::initialize([](const ads::InitializationStatus& status) {
        for (const auto& [adapter, state] : status.adapters) {
            if (state == ads::AdapterState::NotReady)
                Log::info("Adapter: " + adapter + " not ready.");
            else
                Log::info("Adapter: " + adapter + " is initialized.");
        }
    });
    // Requested straight away, without waiting for the adapters to report.
    CreateAndLoadRewardedAd();
}

// Consent is read afresh for each request, so a changed answer affects the next load and not an ad
// already requested. A player who said no sends npa as "1"; with consent it is "0". The request
// configuration is set again each time, before the request is built.
ads::AdRequest AdsPluginScript::CreateAdRequest() {
    ads::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = true;
    ads::MobileAds::setRequestConfiguration(configuration);
    return ads::AdRequestBuilder()
        .addExtra("npa", userConsent ? "0" : "1")
        .addTestDevice(MedaitionSetting::testAdDeviceId)
        .build();
}

void AdsPluginScript::ShowPrivacyDialog() {
    // Returns while the dialog is still open, so a caller must not expect the new consent right
    // after this call.
    startSequence(ShowGDPRConsentDialogAndWait());
}

Sequence AdsPluginScript::ShowGDPRConsentDialogAndWait() {
    // Opens at the stored answer, so closing it without a change keeps a "no".
    const bool toggleOn =
        consent::storedConsent(store(), ADS_PERSONALIZATION_CONSENT) != ConsentState::No;
    // A local is enough: the sequence keeps it alive while it is suspended, until the dialog
    // closes.
    consent::ConsentDialog dialog;
    dialog.addSectionWithToggle(ADS_PERSONALIZATION_CONSENT, kConsentTitle, kConsentDescription,
                                toggleOn);
    dialog.addPrivacyPolicies(privacyPolicies(privacyPolicyLink));
    dialog.show();
    co_await dialog.waitUntilClosed();
    // The answer is read back from the store once the dialog has closed. Only a stored yes counts
    // here; a question still unanswered gives false, whereas at start-up it leaves the flag true.
    const bool yes =
        consent::storedConsent(store(), ADS_PERSONALIZATION_CONSENT) == ConsentState::Yes;
    userConsent = yes;
    ads::MediatedVideoNetwork::setGdprConsent(yes);
}

void AdsPluginScript::onMainThread(const Ref<AdsPluginScript>& self,
                                   std::function<void(AdsPluginScript&)> work) {
    // The handle is tested when the work runs, not when it is queued, because the manager can be
    // destroyed in between.
    ads::MobileAds::enqueueOnMainThread([self, work = std::move(work)] {
        if (self) work(*self);
    });
}

// Banner and rectangle.

void AdsPluginScript::RequestBannerTop() {
    // The six position methods take no argument, and all lead to requestBanner, so they share one
    // handle: asking for another position replaces the current banner.
    requestBanner(ads::AdPosition::Top);
}
void AdsPluginScript::RequestBannerTopLeft() {
    requestBanner(ads::AdPosition::TopLeft);
}
void AdsPluginScript::RequestBannerTopRight() {
    requestBanner(ads::AdPosition::TopRight);
}
void AdsPluginScript::RequestBannerBottom() {
    requestBanner(ads::AdPosition::Bottom);
}
void AdsPluginScript::RequestBannerBottomLeft() {
    requestBanner(ads::AdPosition::BottomLeft);
}
void AdsPluginScript::RequestBannerBottomRight() {
    requestBanner(ads::AdPosition::BottomRight);
}

void AdsPluginScript::requestBanner(ads::AdPosition position) {
    if (bannerView) bannerView->destroy();
    bannerView =
        std::make_unique<ads::BannerView>(MedaitionSetting::bannerAdId, ads::kBannerSize, position);
    // Subscribed before loadAd, so that even a report made at once finds its handlers.
    subscribeBanner(*bannerView);
    // Logged before the load is requested; the actual outcome comes later through the loaded or
    // failed handler.
    Log::info("**************Baner Loaded*************");
    bannerView->loadAd(CreateAdRequest());
}

void AdsPluginScript::RequestRectangle(int pos) {
    // Checked before the cast and before the old view is destroyed, so a bad value such as -1
    // leaves the current rectangle untouched.
    if (pos < 0 || pos >= ads::kAdPositionCount) {
        Log::error("RequestRectangle: " + std::to_string(pos) +
                   " is no screen position (0 top to 6 centre); no rectangle was requested");
        return;
    }
    if (rectangleAdBannerView) rectangleAdBannerView->destroy();
    // Uses the banner's unit id; only the size and the handle set the rectangle apart, so both can
    // exist side by side.
    rectangleAdBannerView = std::make_unique<ads::BannerView>(
        MedaitionSetting::bannerAdId, ads::kMediumRectangleSize, static_cast<ads::AdPosition>(pos));
    subscribeRectangle(*rectangleAdBannerView);
    rectangleAdBannerView->loadAd(CreateAdRequest());
}

void AdsPluginScript::ShowBanner() {
    if (bannerView) bannerView->show();
}
void AdsPluginScript::HideBanner() {
    if (bannerView) bannerView->hide();
}
void AdsPluginScript::ShowRectangleAd() {
    if (rectangleAdBannerView) rectangleAdBannerView->show();
}
void AdsPluginScript::HideRectangleAd() {
    // Unlike HideBanner, this destroys the view. The handle stays set until the next
    // RequestRectangle replaces it.
    if (rectangleAdBannerView) rectangleAdBannerView->destroy();
}

void AdsPluginScript::subscribeBanner(ads::BannerView& view) {
    const Ref<AdsPluginScript> self(this);
    // The text is built in full on the reporting thread and moved into the queued work, so nothing
    // refers to the error once its handler has returned.
    auto queuedLog = [self](std::string line) {
        onMainThread(self, [line = std::move(line)](AdsPluginScript&) { Log::info(line); });
    };
    view.onAdLoaded().subscribe(
        [queuedLog](const ads::NoData&) { queuedLog("HandleAdLoaded event received"); });
    view.onAdFailedToLoad().subscribe([queuedLog](const ads::AdError& error) {
        queuedLog("HandleFailedToReceiveAd event received with message: " + error.message);
    });
    view.onAdOpening().subscribe(
        [queuedLog](const ads::NoData&) { queuedLog("HandleAdOpened event received"); });
    view.onAdClosed().subscribe(
        [queuedLog](const ads::NoData&) { queuedLog("HandleAdClosed event received"); });
    view.onAdLeavingApplication().subscribe(
        [queuedLog](const ads::NoData&) { queuedLog("HandleAdLeftApplication event received"); });
}

void AdsPluginScript::subscribeRectangle(ads::BannerView& view) {
    // Logged where they are reported; they touch no state.
    view.onAdLoaded().subscribe(
        [](const ads::NoData&) { Log::info("HandleAdLoaded event received"); });
    view.onAdFailedToLoad().subscribe([](const ads::AdError& error) {
        Log::info("HandleFailedToReceiveAd event received with message: " + error.message);
    });
    view.onAdOpening().subscribe(
        [](const ads::NoData&) { Log::info("HandleAdOpened event received"); });
    view.onAdClosed().subscribe(
        [](const ads::NoData&) { Log::info("HandleAdClosed event received"); });
    view.onAdLeavingApplication().subscribe(
        [](const ads::NoData&) { Log::info("HandleAdLeftApplication event received"); });
}

// Interstitial.

void AdsPluginScript::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial = std::make_unique<ads::InterstitialAd>(MedaitionSetting::interstitialAdId);
    // A new handle has no handlers, so they are subscribed again for every request.
    subscribeInterstitial(*interstitial);
    interstitial->loadAd(CreateAdRequest());
}

void AdsPluginScript::ShowInterstitial() {
    // An ad that is not loaded is only logged. No request is made here, so RequestInterstitial
    // must have been called beforehand.
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    Log::info("Interstitial is not ready yet");
}

bool AdsPluginScript::isinterstitailaAvailable() const {
    return interstitial && interstitial->isLoaded();
}

void AdsPluginScript::DestroyInterstitial() {
    if (interstitial) interstitial->destroy();
}

void AdsPluginScript::subscribeInterstitial(ads::InterstitialAd& ad) {
    const Ref<AdsPluginScript> self(this);
    ad.onAdLoaded().subscribe([self](const ads::NoData&) {
        onMainThread(
            self, [](AdsPluginScript&) { Log::info("HandleInterstitialLoaded event received"); });
    });
    ad.onAdFailedToLoad().subscribe([self](const ads::AdError& error) {
        // The message is copied, because the work runs after this handler, and its error
        // reference, are done.
        onMainThread(self, [message = error.message](AdsPluginScript&) {
            Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
        });
    });
    ad.onAdOpening().subscribe([self](const ads::NoData&) {
        onMainThread(self, [](AdsPluginScript& manager) {
            Log::info("HandleInterstitialOpened event received");
            // The app's own scale: the SDK's pause during the ad must not be what comes back.
            manager.currentTimeScale = ads::MobileAds::appTimeScale();
        });
    });
    ad.onAdClosed().subscribe([self](const ads::NoData&) {
        onMainThread(self, [](AdsPluginScript& manager) {
            // Puts back the scale saved on opening: a game paused at 0 is still paused after the
            // ad, and one at 1 runs on.
            Time::setScale(manager.currentTimeScale);
            // This destroys and replaces the ad that has just reported its closing. Being queued,
            // it runs after that report and not inside it.
            manager.RequestInterstitial();
            Log::info("HandleInterstitialClosed event received");
        });
    });
    ad.onAdLeavingApplication().subscribe(
        [](const ads::NoData&) { Log::info("HandleInterstitialLeftApplication event received"); });
}

// Rewarded video.

void AdsPluginScript::CreateAndLoadRewardedAd() {
    // Replaces whatever handle is there, even one still loading, and the new video needs its own
    // handlers.
    rewardedAd = std::make_unique<ads::RewardedAd>(MedaitionSetting::rewardedAdId);
    subscribeRewarded(*rewardedAd);
    rewardedAd->loadAd(CreateAdRequest());
}

void AdsPluginScript::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // The player is told at once and a fresh video is requested for a later try; this call does
    // not show it when it arrives.
    Device::toast(kNoVideoToast);
    CreateAndLoadRewardedAd();
    Log::info("Rewarded ad is not ready yet");
}

void AdsPluginScript::subscribeRewarded(ads::RewardedAd& ad) {
    const Ref<AdsPluginScript> self(this);
    ad.onAdLoaded().subscribe([self](const ads::NoData&) {
        onMainThread(self,
                     [](AdsPluginScript&) { Log::info("HandleRewardedAdLoaded event received"); });
    });
    // A failed load is only logged, with no retry from here; the next ShowRewardedAd finds nothing
    // loaded and requests again.
    ad.onAdFailedToLoad().subscribe([self](const ads::AdError& error) {
        onMainThread(self, [message = error.message](AdsPluginScript&) {
            Log::info("HandleRewardedAdFailedToLoad event received with message: " + message);
        });
    });
    ad.onAdOpening().subscribe(
        [](const ads::NoData&) { Log::info("HandleRewardedAdOpening event received"); });
    ad.onAdFailedToShow().subscribe([self](const ads::AdError& error) {
        onMainThread(self, [message = error.message](AdsPluginScript& manager) {
            // A video that could not be shown is replaced, so the next attempt gets a new handle.
            manager.CreateAndLoadRewardedAd();
            Log::info("HandleRewardedAdFailedToShow event received with message: " + message);
        });
    });
    ad.onUserEarnedReward().subscribe([self](const ads::Reward& reward) {
        // The reward is captured by value because it is read only when the queued work runs.
        onMainThread(self, [reward](AdsPluginScript& manager) {
            Log::info("HandleRewardedAdRewarded event received for " +
                      generalNumber(reward.amount) + " " + reward.type);
            // Raised on the main thread, so listeners may touch game state. This is the only place
            // that raises it, so closing a video without earning the reward pays nothing.
            manager.onRewardedAdComplete.raise();
        });
    });
    ad.onAdClosed().subscribe([self](const ads::NoData&) {
        onMainThread(self, [](AdsPluginScript& manager) {
            // Loads the next video whether or not a reward was earned.
            manager.CreateAndLoadRewardedAd();
            Log::info("HandleRewardedAdClosed event received");
        });
    });
}

}  // namespace busway
