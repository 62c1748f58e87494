#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/EngineSystem.h"

namespace busway {

namespace detail {
struct TweenState {
    // Sets the value for a progress in 0..1.
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    Ref<Object> owner;
    bool owned = false;
    bool realTime = false;
    double startClock = 0.0;
    float duration = 0.0f;
    bool finished = false;
};
}  // namespace detail

// Advances the running tweens in the frame's tween phase, in the order they were started.
// Progress is measured on the same clocks as timed waits, so a tween and a wait of the same
// length started in one frame end in the same frame (the tween first).
class TweenSystem : public EngineSystem {
  public:
    TweenHandle start(std::function<void(float)> apply, float duration, TweenOptions options);
    void tweenPhase() override;
    std::size_t runningCount() const { return tweens_.size(); }

  private:
    static bool ownerGone(const detail::TweenState& tween);
    // Runs game code for the tween; false when it faulted (one log line, the tween stops).
    static bool call(detail::TweenState& tween, const char* what, const std::function<void()>& f);

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace busway
