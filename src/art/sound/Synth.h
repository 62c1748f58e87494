#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/AssetRegistry.h"

// Small building blocks for the game's synthesised clips. Oscillators take their phase in
// cycles (the caller accumulates hertz / kRate per sample), so a tone's pitch can glide.
namespace busway::synth {

// The rate of the effects; the tunes use half of it (see Sequencer.h).
constexpr int kRate = 44100;

int frames(double seconds, int rate = kRate);
double hertzOfNote(int midiNote);

// The fraction of a cycle. By truncation: std::floor is a library call on plain x86-64, and the
// oscillators run for every sample of every tone, so they are inline too.
inline double wrap(double cycles) {
    auto whole = static_cast<double>(static_cast<long long>(cycles));
    if (whole > cycles) whole -= 1.0;
    return cycles - whole;
}

constexpr int kSineTableSize = 4096;
// One cycle of sine, with the first sample repeated at the end for interpolation.
extern const std::array<float, kSineTableSize + 1> kSineTable;

// One cycle per unit of phase, -1..1; sine from the table, the others naive (our tones are low
// and soft enough that their aliasing does not show).
inline float sine(double cycles) {
    const double position = wrap(cycles) * kSineTableSize;
    const int index = static_cast<int>(position);
    const float fraction = static_cast<float>(position - index);
    return kSineTable[index] + (kSineTable[index + 1] - kSineTable[index]) * fraction;
}
inline float triangle(double cycles) {
    const auto p = static_cast<float>(wrap(cycles));
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}
inline float saw(double cycles) {
    return 2.0f * static_cast<float>(wrap(cycles)) - 1.0f;
}
inline float pulse(double cycles, float width) {
    return wrap(cycles) < width ? 1.0f : -1.0f;
}

// Repeatable white noise in -1..1.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();

  private:
    std::uint32_t state_;
};

// A level falling exponentially from 1 with time constant `seconds`, one sample per next().
class Decay {
  public:
    explicit Decay(float seconds, int rate = kRate)
        : factor_(std::exp(-1.0f / (seconds * static_cast<float>(rate)))) {}
    float next() {
        const float v = value_;
        value_ *= factor_;
        return v;
    }

  private:
    float factor_;
    float value_ = 1.0f;
};

// One-pole filters: gentle slopes, cheap, and steady whatever the cutoff.
class LowPass {
  public:
    explicit LowPass(float hertz, int rate = kRate) : rate_(rate) { setCutoff(hertz); }
    void setCutoff(float hertz);
    float operator()(float x) { return y_ += a_ * (x - y_); }

  private:
    int rate_;
    float a_ = 1.0f;
    float y_ = 0.0f;
};

class HighPass {
  public:
    explicit HighPass(float hertz, int rate = kRate) : low_(hertz, rate) {}
    float operator()(float x) { return x - low_(x); }

  private:
    LowPass low_;
};

// A resonant band-pass (state-variable form) whose centre may move every sample.
class BandPass {
  public:
    BandPass(float hertz, float q) : q_(q) { setCentre(hertz); }
    void setCentre(float hertz);
    float operator()(float x);

  private:
    float f_ = 0.0f;
    float q_;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

// A clip that sounds `loopFrames` long made to loop without a seam: `samples` holds the sound
// running on past the loop's end, and that overhang blends into the start, so the last sample
// is followed by what the sound itself would have played next.
void crossfadeLoop(std::vector<float>& samples, int loopFrames);
// The same for sounds made of notes: what rings on past the loop's end is added to its start.
void wrapTail(std::vector<float>& samples, int loopFrames);
// Takes away the mean, so the sound sits on zero (a loop stays seamless: every sample moves alike).
void centre(std::vector<float>& samples);
// Scales the samples so the loudest reaches `peak`.
void normalise(std::vector<float>& samples, float peak);

ClipData clip(std::vector<float> samples, int rate = kRate);

}  // namespace busway::synth
