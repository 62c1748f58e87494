#pragma once

#include <cstdint>

namespace busway {

// The frame's clocks. Game time runs at the time scale; a scale change takes effect from the next
// frame's delta (and its physics steps).
class Time {
  public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr int kMaxStepsPerFrame = 8;

    static float delta();
    static float unscaledDelta();
    static float fixedDelta() { return kFixedDelta; }
    static float scale();
    static void setScale(float scale);
    static double time();
    static double realtime();
    static std::int64_t frameCount();
};

// The clock values the engine keeps; Time reads the current engine's.
struct Clock {
    double gameTime = 0.0;
    double realTime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float frameScale = 1.0f;  // the scale this frame's delta was taken with
    float requestedScale = 1.0f;
    std::int64_t frameCount = 0;
    std::uint64_t sequencePoint = 0;  // counts the sequence points that have begun
};

}  // namespace busway
