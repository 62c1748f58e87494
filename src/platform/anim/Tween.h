#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace busway {

struct TweenOptions {
    // Unscaled seconds instead of game seconds (game time stands still at time scale 0).
    bool realTime = false;
    // The tween dies with this object or component (or once it is being destroyed).
    Ref<Object> owner;
    // After the last value is set; not called for a cancelled tween.
    std::function<void()> onComplete;
};

struct FloatTweenOptions : TweenOptions {
    // Every value set is rounded to the nearest whole number.
    bool wholeNumbers = false;
};

namespace detail {
struct TweenState;
}

// A running tween. Copies refer to the same tween; a default one refers to none.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // Stops it where it is, without onComplete.
    void cancel();
    bool active() const;

  private:
    std::weak_ptr<detail::TweenState> state_;
};

// Moves a value from what `getter` reads now to `to` over `duration` seconds, linearly, through
// `setter`. Tweens advance in the frame's tween phase by the time passed on their clock since
// they started; the phase at which `duration` has passed sets `to` exactly and completes the
// tween (a duration of 0 jumps straight to the end at the next tween phase).
TweenHandle tweenFloat(const std::function<float()>& getter, std::function<void(float)> setter,
                       float to, float duration, FloatTweenOptions options = {});

// Reveals `target` left to right over `duration` seconds, one character (code point) at a time.
// The characters not yet revealed show as random digits when `scrambleDigits` is on, else they
// are left out. The last text set is `target` exactly.
TweenHandle tweenText(std::function<void(std::string)> setter, std::string target, float duration,
                      bool scrambleDigits, TweenOptions options = {});

}  // namespace busway
