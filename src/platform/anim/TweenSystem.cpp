/*
 * Runs value changes over time as a list of shared states, each holding a callback that takes a
 * progress from 0 to 1. tweenFloat and tweenText wrap their setter in such a callback and pass it
 * to start, and tweenPhase then calls it once a frame until progress reaches 1. The list owns the
 * states while handles only watch them, so a handle turns inactive by itself once its tween is
 * erased. Cancelling, a fault and a lost owner all just set finished, and the erase at the end of
 * the phase does the removal.
 */
#include "platform/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/TextReveal.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace busway {
namespace {

double clockNow(bool realTime) {
    const Clock& clock = Engine::current().clock();
    return realTime ? clock.realTime : clock.gameTime;
}

TweenSystem& tweens() {
    return Engine::current().system<TweenSystem>();
}

}  // namespace

void TweenHandle::cancel() {
    // Only marks the state; erasing here could disturb tweenPhase when a callback cancels a tween
    // in mid-loop.
    if (auto state = state_.lock()) state->finished = true;
}

bool TweenHandle::active() const {
    auto state = state_.lock();
    return state && !state->finished;
}

TweenHandle tweenFloat(const std::function<float()>& getter, std::function<void(float)> setter,
                       float to, float duration, FloatTweenOptions options) {
    // Read once, at the call and not at the first phase, so later outside changes to the value do
    // not shift the path.
    const float from = getter();
    const bool whole = options.wholeNumbers;
    auto apply = [from, to, whole, setter = std::move(setter)](float progress) {
        // The end value is taken as given, since the interpolation could miss it by a rounding
        // error. With whole numbers, 0 to 10 at progress 0.26 gives 2.6 and sets 3.
        const float value = progress >= 1.0f ? to : from + (to - from) * progress;
        setter(whole ? std::round(value) : value);
    };
    return tweens().start(std::move(apply), duration, std::move(options));
}

TweenHandle tweenText(std::function<void(std::string)> setter, std::string target, float duration,
                      bool scrambleDigits, TweenOptions options) {
    auto apply = [target = std::move(target), scrambleDigits, setter = std::move(setter)](
                     float progress) { setter(revealText(target, progress, scrambleDigits)); };
    return tweens().start(std::move(apply), duration, std::move(options));
}

TweenHandle TweenSystem::start(std::function<void(float)> apply, float duration,
                               TweenOptions options) {
    auto tween = std::make_shared<detail::TweenState>();
    tween->apply = std::move(apply);
    tween->onComplete = std::move(options.onComplete);
    // Remembers that there was an owner, so that ownerGone can tell a tween that never had one
    // from one whose owner has vanished. It must be read before the owner is moved away.
    tween->owned = options.owner.get() != nullptr;
    tween->owner = std::move(options.owner);
    tween->realTime = options.realTime;
    tween->startClock = clockNow(options.realTime);
    tween->duration = std::max(duration, 0.0f);
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

void TweenSystem::tweenPhase() {
    // Tweens started by a callback below wait for the next phase.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, because a callback may start a tween and make the vector
        // reallocate.
        const std::shared_ptr<detail::TweenState> tween = tweens_[i];
        if (tween->finished) continue;
        if (ownerGone(*tween)) {
            tween->finished = true;
            continue;
        }
        const double elapsed = clockNow(tween->realTime) - tween->startClock;
        // The zero-duration case is split off to avoid dividing by zero. Elapsed time is capped,
        // so 3 seconds into a 2 second tween still gives 1.
        const float progress = tween->duration > 0.0f
                                   ? static_cast<float>(std::min(elapsed / tween->duration, 1.0))
                                   : 1.0f;
        if (!call(*tween, "tween", [&] { tween->apply(progress); }) || progress < 1.0f) continue;
        tween->finished = true;
        if (tween->onComplete) call(*tween, "tween completion", tween->onComplete);
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished; });
}

bool TweenSystem::ownerGone(const detail::TweenState& tween) {
    if (!tween.owned) return false;
    Object* owner = tween.owner.get();
    if (!owner) return true;
    if (auto* component = dynamic_cast<Component*>(owner))
        return component->object().isBeingDestroyed();
    if (auto* object = dynamic_cast<SceneObject*>(owner)) return object->isBeingDestroyed();
    return false;
}

bool TweenSystem::call(detail::TweenState& tween, const char* what,
                       const std::function<void()>& f) {
    bool ok = false;
    // A component owner has its callback run through the engine's guard; other tweens catch
    // exceptions here, so one failing callback does not keep the rest from advancing.
    if (auto* component = dynamic_cast<Component*>(tween.owner.get())) {
        ok = Engine::current().guard(*component, what, f);
    } else {
        try {
            f();
            ok = true;
        } catch (const EmptyRefError&) {
            Log::error(std::string("a ") + what +
                       " callback used an empty reference; the tween stops");
        } catch (const std::exception& fault) {
            Log::error(std::string("a ") + what + " callback failed: " + fault.what() +
                       "; the tween stops");
        }
    }
    if (!ok) tween.finished = true;
    return ok;
}

}  // namespace busway
