/*
 * Implements the oscillator table, noise, filters and finishing steps that clips are built from.
 * Generators and filters carry state from sample to sample, so each voice needs its own; the
 * finishing functions rework a whole buffer in place before clip() converts it.
 */
#include "art/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace busway::synth {

// Filled during static initialisation, so another file's static initialiser must not call sine().
const std::array<float, kSineTableSize + 1> kSineTable = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i)
        t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
    return t;
}();

int frames(double seconds, int rate) {
    return static_cast<int>(std::lround(seconds * rate));
}

double hertzOfNote(int midiNote) {
    return 440.0 * std::exp2((midiNote - 69) / 12.0);
}

// Zero would stay zero for ever; the constructor rules it out, and these shifts never reach it
// from another state.
float Noise::next() {
    // xorshift32: fast, and the same sequence on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void LowPass::setCutoff(float hertz) {
    a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hertz / static_cast<float>(rate_));
}

// The cap at a sixth of the rate, 7350 Hz, holds f_ to 2 * sin(pi / 6) = 1, keeping the filter
// stable.
void BandPass::setCentre(float hertz) {
    f_ = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(hertz, kRate / 6.0f) / kRate);
}

float BandPass::operator()(float x) {
    low_ += f_ * band_;
    const float high = x - low_ - band_ / q_;
    band_ += f_ * high;
    return band_;
}

void crossfadeLoop(std::vector<float>& samples, int loopFrames) {
    const int overhang = static_cast<int>(samples.size()) - loopFrames;
    // At i = 0 the weight is 0, so the first sample is exactly the one that followed the loop's
    // last.
    for (int i = 0; i < overhang; ++i) {
        // Raised-cosine weights: the blend keeps the loudness steady and has no corners.
        const float w = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / overhang);
        samples[i] = samples[i] * w + samples[loopFrames + i] * (1.0f - w);
    }
    samples.resize(loopFrames);
}

void wrapTail(std::vector<float>& samples, int loopFrames) {
    // The remainder lets a tail longer than the loop go round again: with 100 frames, sample 250
    // lands on 50.
    for (std::size_t i = loopFrames; i < samples.size(); ++i)
        samples[i % loopFrames] += samples[i];
    samples.resize(loopFrames);
}

void centre(std::vector<float>& samples) {
    if (samples.empty()) return;
    double sum = 0.0;
    for (float s : samples)
        sum += s;
    const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& s : samples)
        s -= mean;
}

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale by and is left alone.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples)
        s *= scale;
}

ClipData clip(std::vector<float> samples, int rate) {
    return ClipData::fromFloats(samples, rate);
}

}  // namespace busway::synth
