#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/ads/ReportingThread.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"

namespace busway::ads {

enum class AdapterState { NotReady, Ready };
struct InitializationStatus {
    // By adapter name, in the order the SDK initialises them.
    std::vector<std::pair<std::string, AdapterState>> adapters;
};

// One load as the SDK received it, kept for inspection.
struct RecordedRequest {
    AdFormat format = AdFormat::BannerView;
    std::string unitId;
    AdSize size;
    AdRequest request;
    bool childDirected = false;  // the global tag when the load was made
};

// The simulated ads SDK behind the handles and MobileAds. It lives with the engine and works at
// one fixed point of the frame (the input phase): first it runs the main-thread queue, then it
// delivers the reports that have come due to listeners on the reporting thread, waiting for
// them. A report therefore reaches a queued action in a later frame, in order. Latency counts
// real (unscaled) seconds, so ads load while the game is frozen. Everything but the listeners
// runs on the main thread; a call from the reporting thread is refused with a log line.
class AdsSystem : public EngineSystem {
  public:
    AdsSystem();
    ~AdsSystem() override;

    // The engine's SDK, made on first use.
    static AdsSystem& current();

    void configure(const AdsConfig& config);
    AdsConfig& config() { return config_; }
    void setCreatives(std::vector<AdCreative> creatives);

    // The SDK's global calls.
    void initialize(std::function<void(const InitializationStatus&)> onComplete);
    int initializeCount() const { return initializeCount_; }
    void setRequestConfiguration(const RequestConfiguration& configuration);
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }
    // While on, a full-screen ad pauses the app (time scale 0, audio paused) until it closes.
    void setAppPauseOnFullScreenAd(bool pause) { pauseOnFullScreen_ = pause; }
    bool appPauseOnFullScreenAd() const { return pauseOnFullScreen_; }
    // The time scale as the app set it: while the SDK's pause holds, the one it will restore.
    float appTimeScale() const;
    void setMediatedNetworkConsent(bool consent) { mediatedConsent_ = consent; }
    std::optional<bool> mediatedNetworkConsent() const { return mediatedConsent_; }
    MainThreadQueue& mainThread() { return queue_; }
    bool onReportingThread() const { return reporting_.isCurrent(); }

    // Ads, through their handles.
    std::shared_ptr<AdUnit> create(AdFormat format, const std::string& unitId, AdSize size,
                                   std::optional<AdPosition> position, glm::ivec2 offset);
    void load(const std::shared_ptr<AdUnit>& unit, const AdRequest& request);
    void show(const std::shared_ptr<AdUnit>& unit);
    void hide(const std::shared_ptr<AdUnit>& unit);
    void destroy(const std::shared_ptr<AdUnit>& unit);

    // The player: the full-screen ad on show, closing it, watching a rewarded video to its end,
    // pressing an ad.
    const AdUnit* fullScreenAd() const { return showing_.get(); }
    bool closeFullScreenAd();
    bool finishRewardedVideo();
    void click(int unitId);

    // For inspection.
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    std::vector<const AdUnit*> bannerViews() const;  // not destroyed
    std::size_t pendingReports() const { return pending_.size(); }

    void inputPhase() override;

  private:
    struct PendingReport {
        double due = 0.0;
        std::uint64_t order = 0;
        std::shared_ptr<AdUnit> unit;       // none: an SDK-wide report
        int generation = -1;                // >= 0: dropped once the unit loads again
        std::function<void()> applyOnMain;  // the SDK's own state change, before listeners
        std::function<void()> raise;
    };

    bool refusedOffMain(const char* what) const;
    void post(std::shared_ptr<AdUnit> unit, double delay, std::function<void()> applyOnMain,
              std::function<void()> raise, int generation = -1);
    void deliverDueReports();
    void advanceRewardedVideo();
    void pauseApp();
    void resumeApp();
    void endFullScreen();
    double now() const;
    const AdCreative& nextCreative();

    AdsConfig config_;
    Random random_;
    RequestConfiguration requestConfiguration_;
    bool pauseOnFullScreen_ = false;
    std::optional<bool> mediatedConsent_;
    int initializeCount_ = 0;
    std::vector<AdCreative> creatives_;
    std::size_t nextCreative_ = 0;
    std::vector<std::weak_ptr<AdUnit>> units_;
    int nextUnitId_ = 1;
    std::vector<RecordedRequest> requests_;
    std::vector<PendingReport> pending_;
    std::uint64_t nextOrder_ = 0;
    std::shared_ptr<AdUnit> showing_;
    std::optional<float> pausedScale_;
    bool pausedAudio_ = false;
    AdOverlay overlay_;
    MainThreadQueue queue_;
    ReportingThread reporting_;
};

}  // namespace busway::ads
