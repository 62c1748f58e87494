#pragma once

namespace busway {

// Holds the frame rate when a scene is heavy: lowers the 3D scene's resolution scale in small
// steps while frames take longer than the budget, and raises it again once they run well inside
// it. It decides once every kSettleFrames frames, on their mean time.
class DynamicResolution {
  public:
    static constexpr double kBudget = 1.0 / 120.0;  // seconds per frame
    static constexpr float kStep = 0.0625f;         // of the scale per change
    static constexpr int kSettleFrames = 12;
    // Frames faster than this share of the budget make room for a step up.
    static constexpr double kHeadroom = 0.7;

    // Takes the last frame's time (seconds) and returns the scale to draw the next one at, within
    // [lowest, highest] (the preset's range; equal values hold the scale).
    float update(double frameSeconds, float highest, float lowest);
    float scale() const { return scale_; }

  private:
    float scale_ = -1.0f;  // none yet: starts at the highest
    double spent_ = 0.0;  // seconds over the frames since the last decision
    int frames_ = 0;
};

}  // namespace busway
