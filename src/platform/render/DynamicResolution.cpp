#include "platform/render/DynamicResolution.h"

#include <algorithm>

namespace busway {

float DynamicResolution::update(double frameSeconds, float highest, float lowest) {
    lowest = std::min(lowest, highest);
    scale_ = scale_ < 0.0f ? highest : std::clamp(scale_, lowest, highest);
    // The mean over a few frames: one slow frame (a texture made, a stall elsewhere) is not a
    // heavy scene.
    spent_ += frameSeconds;
    if (++frames_ < kSettleFrames) return scale_;
    const double mean = spent_ / frames_;
    spent_ = 0.0;
    frames_ = 0;
    if (mean > kBudget)
        scale_ = std::max(lowest, scale_ - kStep);
    else if (mean < kBudget * kHeadroom)
        scale_ = std::min(highest, scale_ + kStep);
    return scale_;
}

}  // namespace busway
