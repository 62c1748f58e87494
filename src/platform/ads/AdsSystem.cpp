/*
 * Simulates an ad network. `load`, `show` and the other calls change a unit's state and queue
 * reports with `post`; `inputPhase` then drains the main-thread queue, advances the rewarded video
 * and delivers the reports that are due. Delivery applies state changes on the main thread and
 * hands the listener calls to the reporting thread as one batch. `showing_` holds the one
 * full-screen ad, during which the app can be paused. Loading, showing, hiding and destroying are
 * refused on the reporting thread, so a listener has to pass such work to the queue.
 */
#include "platform/ads/AdsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace busway::ads {
namespace {

// 60 Hz frames land on a latency of whole frames the same way every run.
constexpr double kDueTolerance = 1e-9;

const AdCreative kPlainCreative{"Your ad here", "A test ad of the simulated ad network.", {}};

bool isFullScreen(const AdUnit& unit) {
    return unit.format != AdFormat::BannerView;
}

}  // namespace

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::BannerView:
            return "banner view";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded video";
    }
    return "ad";
}

// `config_` has to be initialised before `random_`, which takes its seed from it. The overlay
// reports presses through these two callbacks and leaves unit state to this class.
AdsSystem::AdsSystem()
    : random_(config_.seed),
      overlay_({[this](int unitId) { click(unitId); }, [this] { closeFullScreenAd(); }}) {}

AdsSystem::~AdsSystem() {
    // The app may outlive this engine; it is never left paused by an ad.
    if (pausedAudio_) AudioSystem::setPaused(false);
}

AdsSystem& AdsSystem::current() {
    return Engine::current().system<AdsSystem>();
}

void AdsSystem::configure(const AdsConfig& config) {
    // A new configuration draws afresh from its seed.
    config_ = config;
    random_.seed(config_.seed);
}

void AdsSystem::setCreatives(std::vector<AdCreative> creatives) {
    creatives_ = std::move(creatives);
    // The rotation starts over at the first creative of the new list.
    nextCreative_ = 0;
}

const AdCreative& AdsSystem::nextCreative() {
    if (creatives_.empty()) return kPlainCreative;
    // Round robin: with three creatives the fourth call gives the first again. The empty list has
    // to be caught above, since the modulo would divide by zero.
    return creatives_[nextCreative_++ % creatives_.size()];
}

double AdsSystem::now() const {
    // Real time, because a full-screen ad can set the time scale to 0 while latencies and the
    // video countdown must run on.
    return Engine::current().clock().realTime;
}

// True tells the caller to return at once without changing anything.
bool AdsSystem::refusedOffMain(const char* what) const {
    if (!onReportingThread()) return false;
    Log::error(std::string("Ads: ") + what +
               " was called on the reporting thread; hand it to the main-thread queue");
    return true;
}

void AdsSystem::post(std::shared_ptr<AdUnit> unit, double delay, std::function<void()> applyOnMain,
                     std::function<void()> raise, int generation) {
    // `nextOrder_` keeps reports with the same due time in the order they were posted. A negative
    // delay counts as 0.
    pending_.push_back({now() + std::max(delay, 0.0), nextOrder_++, std::move(unit), generation,
                        std::move(applyOnMain), std::move(raise)});
}

void AdsSystem::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    if (refusedOffMain("initialize")) return;
    ++initializeCount_;
    // Filled in now, so a `configure` call before the report is due does not alter it.
    InitializationStatus status;
    status.adapters.emplace_back("HouseAdsAdapter", AdapterState::Ready);
    status.adapters.emplace_back("VideoNetworkAdapter", config_.fillRate > 0.0
                                                            ? AdapterState::Ready
                                                            : AdapterState::NotReady);
    // Posted without a unit, so delivery never drops it as destroyed or outdated.
    post(nullptr, config_.latency, {}, [onComplete = std::move(onComplete), status] {
        if (onComplete) onComplete(status);
    });
}

void AdsSystem::setRequestConfiguration(const RequestConfiguration& configuration) {
    if (refusedOffMain("setRequestConfiguration")) return;
    requestConfiguration_ = configuration;
}

float AdsSystem::appTimeScale() const {
    // While an ad holds the app paused, this is the scale from before the pause, not the 0 that
    // was set for it.
    return pausedScale_ ? *pausedScale_ : Time::scale();
}

std::shared_ptr<AdUnit> AdsSystem::create(AdFormat format, const std::string& unitId, AdSize size,
                                          std::optional<AdPosition> position, glm::ivec2 offset) {
    auto unit = std::make_shared<AdUnit>();
    unit->id = nextUnitId_++;
    unit->format = format;
    unit->unitId = unitId;
    unit->size = size;
    unit->position = position;
    unit->offset = offset;
    // `units_` holds weak pointers and keeps no unit alive; expired entries are cleared whenever a
    // new unit is added.
    std::erase_if(units_, [](const std::weak_ptr<AdUnit>& u) { return u.expired(); });
    units_.push_back(unit);
    return unit;
}

void AdsSystem::load(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) {
    if (refusedOffMain("loadAd") || unit->state == AdState::Destroyed) return;
    if (unit->state == AdState::Showing) {
        Log::error(std::string("Ads: a ") + formatName(unit->format) +
                   " on show cannot load again; the load was ignored");
        return;
    }
    // Recorded whether or not the load fills, with the child-directed flag as it stands at this
    // moment.
    requests_.push_back({unit->format, unit->unitId, unit->size, request,
                         requestConfiguration_.tagForChildDirectedTreatment});
    unit->state = AdState::Loading;
    // The new number makes an earlier load that is still pending outdated: two loads within the
    // latency end in one report, the second one's.
    const int generation = ++unit->loadGeneration;
    // Rates of 1 and 0 draw no number and so leave the seeded sequence where it was; at 0.25 a
    // load fills when the draw is below 0.25.
    const bool fills =
        config_.fillRate >= 1.0 || (config_.fillRate > 0.0 && random_.value() < config_.fillRate);
    // A raw pointer is enough in the lambdas, because the report that carries them also holds the
    // `shared_ptr`.
    AdUnit* u = unit.get();
    if (fills) {
        post(
            unit, config_.latency,
            [this, u] {
                u->state = AdState::Loaded;
                // A banner hidden while loading becomes `Loaded` without a view; a later `show`
                // builds it.
                if (u->format == AdFormat::BannerView && !u->hidden)
                    overlay_.showBanner(*u, nextCreative());
            },
            [u] { u->loaded.raise({}); }, generation);
    } else {
        post(
            unit, config_.latency, [u] { u->state = AdState::Failed; },
            [u, message = config_.loadFailure] { u->failedToLoad.raise({message}); }, generation);
    }
}

void AdsSystem::show(const std::shared_ptr<AdUnit>& unit) {
    if (refusedOffMain("show") || unit->state == AdState::Destroyed) return;
    AdUnit* u = unit.get();
    if (unit->format == AdFormat::BannerView) {
        // Before the load is done only this flag changes, and the load's own delivery then puts
        // the banner up.
        unit->hidden = false;
        if (unit->state == AdState::Loaded) overlay_.showBanner(*unit, nextCreative());
        return;
    }
    // A refusal is not returned but reported through `failedToShow` at a later delivery. The
    // unit's state stays as it was, so a loaded ad can be shown once the other has closed.
    if (unit->state != AdState::Loaded || showing_) {
        const std::string why =
            unit->state != AdState::Loaded ? "the ad has not loaded" : "another ad is on show";
        post(unit, 0.0, {}, [u, why] { u->failedToShow.raise({why}); });
        return;
    }
    if (config_.showFails) {
        // A failed show uses the ad up, and it has to be loaded again.
        unit->state = AdState::Shown;
        post(unit, 0.0, {}, [u] { u->failedToShow.raise({"The ad could not be shown"}); });
        return;
    }
    unit->state = AdState::Showing;
    unit->rewardEarned = false;
    unit->playEndsAt = now() + config_.rewardedSeconds;
    showing_ = unit;
    pauseApp();
    overlay_.showFullScreen(*unit, nextCreative());
    // Draws the first countdown at once: a 5-second video starts at "Reward in 5 s" with an empty
    // bar.
    if (unit->format == AdFormat::Rewarded) advanceRewardedVideo();
    post(unit, 0.0, {}, [u] { u->opening.raise({}); });
}

void AdsSystem::hide(const std::shared_ptr<AdUnit>& unit) {
    if (refusedOffMain("hide") || unit->format != AdFormat::BannerView) return;
    // The state is left alone, so a loaded banner comes back with `show` and needs no new load.
    unit->hidden = true;
    overlay_.removeBanner(*unit);
}

void AdsSystem::destroy(const std::shared_ptr<AdUnit>& unit) {
    if (refusedOffMain("destroy") || unit->state == AdState::Destroyed) return;
    // An ad destroyed while on show gives the app its time and sound back but raises no `closed`,
    // and the `Destroyed` state drops its reports still pending.
    if (showing_ == unit) endFullScreen();
    if (unit->format == AdFormat::BannerView) overlay_.removeBanner(*unit);
    unit->state = AdState::Destroyed;
}

// The returned pointers do not own the units and last only while something else holds them.
std::vector<const AdUnit*> AdsSystem::bannerViews() const {
    std::vector<const AdUnit*> views;
    for (const auto& weak : units_)
        if (auto unit = weak.lock();
            unit && unit->format == AdFormat::BannerView && unit->state != AdState::Destroyed)
            views.push_back(unit.get());
    return views;
}

void AdsSystem::pauseApp() {
    if (!pauseOnFullScreen_) return;
    pausedScale_ = Time::scale();
    Time::setScale(0.0f);
    // Sound the app had already paused is not marked as ours, so it stays paused when the ad ends.
    if (!AudioSystem::paused()) {
        AudioSystem::setPaused(true);
        pausedAudio_ = true;
    }
}

void AdsSystem::resumeApp() {
    if (pausedScale_) {
        // Unless the app set a scale of its own meanwhile, it gets back the one it had.
        if (Time::scale() == 0.0f) Time::setScale(*pausedScale_);
        pausedScale_.reset();
    }
    if (pausedAudio_) {
        AudioSystem::setPaused(false);
        pausedAudio_ = false;
    }
}

void AdsSystem::endFullScreen() {
    overlay_.removeFullScreen();
    resumeApp();
    showing_.reset();
}

bool AdsSystem::closeFullScreenAd() {
    if (refusedOffMain("closing an ad") || !showing_) return false;
    // Keeps the unit alive past `endFullScreen`, which resets `showing_`.
    std::shared_ptr<AdUnit> unit = showing_;
    // A rewarded video closed early earns nothing: once `showing_` is reset,
    // `advanceRewardedVideo` returns before the reward.
    unit->state = AdState::Shown;
    endFullScreen();
    AdUnit* u = unit.get();
    post(unit, 0.0, {}, [u] { u->closed.raise({}); });
    return true;
}

bool AdsSystem::finishRewardedVideo() {
    if (refusedOffMain("finishing a video") || !showing_ || showing_->format != AdFormat::Rewarded)
        return false;
    // The end can only move earlier, so a video that has already played out keeps its time.
    showing_->playEndsAt = std::min(showing_->playEndsAt, now());
    advanceRewardedVideo();
    return true;
}

void AdsSystem::advanceRewardedVideo() {
    if (!showing_ || showing_->format != AdFormat::Rewarded) return;
    AdUnit& unit = *showing_;
    const double left = unit.playEndsAt - now();
    // Keeps the division below from dividing by zero when `rewardedSeconds` is 0.
    const double length = std::max(config_.rewardedSeconds, 1e-6);
    // Seconds are rounded up: with 2.3 of 5 seconds left the text says 3 and the bar stands at
    // 0.54. The tolerance stops a rounding error just above 2 from showing as 3.
    overlay_.showCountdown(
        left > kDueTolerance ? static_cast<int>(std::ceil(left - kDueTolerance)) : 0,
        static_cast<float>(std::clamp(1.0 - left / length, 0.0, 1.0)));
    // This runs at every input phase, and `rewardEarned` makes sure the reward is posted once per
    // showing.
    if (left > kDueTolerance || unit.rewardEarned) return;
    unit.rewardEarned = true;
    AdUnit* u = showing_.get();
    post(showing_, 0.0, {}, [u, reward = Reward{config_.rewardType, config_.rewardAmount}] {
        u->earnedReward.raise(reward);
    });
}

// Looks the unit up by id, so a press for a unit that is gone or destroyed does nothing.
void AdsSystem::click(int unitId) {
    for (const auto& weak : units_) {
        auto unit = weak.lock();
        if (!unit || unit->id != unitId || unit->state == AdState::Destroyed) continue;
        AdUnit* u = unit.get();
        // The simulated network has no landing page: the report is all a click does.
        if (isFullScreen(*unit)) {
            post(unit, 0.0, {}, [u] { u->leftApplication.raise({}); });
        } else {
            // One report raises all three, so listeners hear them in this order with no other
            // report in between.
            post(unit, 0.0, {}, [u] {
                u->opening.raise({});
                u->leftApplication.raise({});
                u->closed.raise({});
            });
        }
        return;
    }
}

void AdsSystem::deliverDueReports() {
    const double time = now() + kDueTolerance;
    std::vector<PendingReport> due;
    std::vector<PendingReport> later;
    for (auto& report : pending_)
        (report.due <= time ? due : later).push_back(std::move(report));
    // Put back before any callback runs, so whatever is posted from here on waits for a later call
    // and does not disturb the list being walked.
    pending_ = std::move(later);
    if (due.empty()) return;
    std::stable_sort(due.begin(), due.end(), [](const PendingReport& a, const PendingReport& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::vector<std::function<void()>> batch;
    for (PendingReport& report : due) {
        // Skips reports of destroyed units and of loads that a newer load has replaced. A negative
        // generation is exempt from the load check, and a report without a unit passes both.
        if (report.unit &&
            (report.unit->state == AdState::Destroyed ||
             (report.generation >= 0 && report.generation != report.unit->loadGeneration)))
            continue;
        // Applied before the batch runs, so a listener to `loaded` already finds the unit in state
        // `Loaded`.
        if (report.applyOnMain) report.applyOnMain();
        // The report holds its ad alive until its listeners have heard it.
        batch.push_back([unit = report.unit, raise = std::move(report.raise)] { raise(); });
    }
    reporting_.run(std::move(batch));
}

void AdsSystem::inputPhase() {
    queue_.drain();
    // Comes before delivery, so a reward earned in this phase, posted with no delay, goes out in
    // the same phase.
    advanceRewardedVideo();
    deliverDueReports();
}

}  // namespace busway::ads
