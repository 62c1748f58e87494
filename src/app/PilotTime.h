#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/Time.h"

namespace busway {

// The clock of one autopilot errand (a drive or a walk): the game time it has taken against its
// bound, and the real time it has waited while game time stood still (a dialog froze the game).
class PilotTime {
  public:
    // The bound: the way's length at `pace`, `factor` times over, and never below `least`.
    PilotTime(double length, double pace, double factor, double least)
        : bound_(std::max(least, factor * length / pace)) {}

    void observe(const Clock& clock) {
        elapsed_ += clock.delta;
        frozen_ = clock.delta > 0.0f ? 0.0 : frozen_ + clock.unscaledDelta;
    }
    double elapsed() const { return elapsed_; }

    // Why the errand gives up now ("" while it may go on); `stuck` says where it stands.
    std::string overrun(const std::string& stuck) const {
        if (elapsed_ > bound_) return stuck;
        if (frozen_ > kFrozenRealSeconds)
            return "game time stood still (time scale 0) for " + seconds(frozen_) + " s, " + stuck;
        return "";
    }

    // "12.0": how the autopilot and autoplay write seconds and positions.
    static std::string seconds(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value);
        return text;
    }

  private:
    static constexpr double kFrozenRealSeconds = 30.0;

    double bound_;
    double elapsed_ = 0.0;
    double frozen_ = 0.0;
};

}  // namespace busway
