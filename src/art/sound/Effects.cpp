#include "art/sound/Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/sound/Synth.h"

namespace busway::sound {
namespace {

using namespace synth;

// The time of a frame, in seconds from the clip's start.
float at(int frame) {
    return static_cast<float>(frame) / kRate;
}

// 0 to 1 over `attack` seconds from the start, 1 to 0 over `release` seconds before `length`:
// clips that play once start and end at silence.
float edges(float t, float attack, float release, float length) {
    return std::clamp(std::min(t / attack, (length - t) / release), 0.0f, 1.0f);
}

}  // namespace

ClipData settingsClick() {
    constexpr float kLength = 0.06f;
    std::vector<float> s(frames(kLength));
    Noise noise(7);
    LowPass soften(3000.0f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = at(i);
        const float tone = sine(1300.0 * t) + 0.4f * sine(2600.0 * t);
        const float tick = soften(noise.next()) * std::exp(-t / 0.002f);
        s[i] = (tone * std::exp(-t / 0.006f) + tick) * edges(t, 0.0005f, 0.01f, kLength);
    }
    normalise(s, 0.7f);
    return clip(std::move(s));
}

ClipData levelComplete() {
    constexpr float kLength = 1.5f, kGap = 0.09f;
    constexpr int kNotes[] = {72, 76, 79, 84, 88};  // C major, up two octaves
    constexpr int kCount = static_cast<int>(std::size(kNotes));
    std::vector<float> s(frames(kLength));
    for (int n = 0; n < kCount; ++n) {
        const double hertz = hertzOfNote(kNotes[n]);
        const float decay = n == kCount - 1 ? 0.45f : 0.25f;  // the top note rings on
        LowPass soften(5000.0f);
        Decay fade(decay);
        for (int i = frames(n * kGap); i < static_cast<int>(s.size()); ++i) {
            const float t = at(i) - n * kGap;
            const double phase = hertz * t;
            const float tone =
                0.5f * triangle(phase) + 0.3f * sine(2.0 * phase) + 0.2f * soften(saw(phase));
            s[i] += tone * fade.next() * edges(t, 0.005f, 0.05f, kLength - n * kGap);
        }
    }
    normalise(s, 0.8f);
    return clip(std::move(s));
}

ClipData chime() {
    constexpr float kLength = 0.7f, kGap = 0.12f;
    constexpr int kNotes[] = {81, 88};  // A5 then E6: a bright two-note ding
    std::vector<float> s(frames(kLength));
    for (int n = 0; n < 2; ++n) {
        const double hertz = hertzOfNote(kNotes[n]);
        Decay fade(0.22f);
        for (int i = frames(n * kGap); i < static_cast<int>(s.size()); ++i) {
            const float t = at(i) - n * kGap;
            const float tone = sine(hertz * t) + 0.25f * sine(3.0 * hertz * t);
            s[i] += tone * fade.next() * edges(t, 0.003f, 0.05f, kLength - n * kGap);
        }
    }
    normalise(s, 0.7f);
    return clip(std::move(s));
}

ClipData levelFailed() {
    constexpr float kLength = 1.2f;
    std::vector<float> s(frames(kLength));
    LowPass soften(1800.0f);
    double phase = 0.0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = at(i);
        // From A4 down an octave and a half, wavering like a sigh.
        const double hertz = 440.0 * std::exp2(-1.5 * t / kLength) * (1.0 + 0.02 * sine(5.0 * t));
        phase += hertz / kRate;
        const float tone = 0.6f * soften(saw(phase)) + 0.4f * triangle(phase);
        s[i] = tone * edges(t, 0.01f, 0.4f, kLength);
    }
    normalise(s, 0.7f);
    return clip(std::move(s));
}

ClipData engineIdle() {
    // Six cylinders at 720 rpm fire 36 times a second: each firing a thump with a rattle of
    // noise, no two quite alike.
    constexpr double kFiring = 36.0;
    const int loop = frames(1.0);
    std::vector<float> s(loop + frames(0.1));
    Noise noise(36), jitter(11);
    LowPass rattle(900.0f), body(1500.0f);
    double phase = 0.0;
    float strength = 1.0f;
    for (float& sample : s) {
        const double previous = phase;
        phase += kFiring / kRate;
        if (std::floor(phase) != std::floor(previous)) strength = 0.8f + 0.2f * jitter.next();
        const auto sinceFiring = static_cast<float>(phase - std::floor(phase));
        const float thump = std::exp(-6.0f * sinceFiring) * strength;
        const float tone =
            0.5f * sine(phase) + 0.3f * sine(2.0 * phase) + 0.15f * sine(3.0 * phase);
        sample = body(tone * (0.6f + 0.4f * thump) + 0.6f * thump * rattle(noise.next()));
    }
    crossfadeLoop(s, loop);
    centre(s);  // a tone swelling in time with itself leans to one side
    normalise(s, 0.8f);
    return clip(std::move(s));
}

ClipData nitroWhoosh() {
    const int loop = frames(2.0);
    std::vector<float> s(loop + frames(0.2));
    Noise noise(99);
    BandPass rush(1000.0f, 2.0f);
    LowPass roar(250.0f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = at(i);
        const float sweep = 0.5f + 0.5f * sine(0.5 * t);  // once round per loop
        rush.setCentre(700.0f + 1900.0f * sweep);
        const float n = noise.next();
        s[i] = (0.8f + 0.2f * sweep) * rush(n) + 0.5f * roar(n);
    }
    crossfadeLoop(s, loop);
    normalise(s, 0.7f);
    return clip(std::move(s));
}

ClipData siren() {
    // High and low, half a second each, gliding briefly between them. The glide starts from
    // nothing, so the first cycle only settles it and is dropped.
    const int loop = frames(2.0), settle = frames(1.0);
    std::vector<float> s(settle + loop + frames(0.05));
    LowPass glide(30.0f), soften(2000.0f);
    double phase = 0.0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float target = std::fmod(at(i), 1.0f) < 0.5f ? 830.0f : 620.0f;
        phase += glide(target) / kRate;
        s[i] = soften(0.5f * pulse(phase, 0.5f) + 0.5f * triangle(phase));
    }
    s.erase(s.begin(), s.begin() + settle);
    crossfadeLoop(s, loop);
    normalise(s, 0.6f);
    return clip(std::move(s));
}

ClipData doorHiss() {
    constexpr float kLength = 0.9f;
    std::vector<float> s(frames(kLength));
    Noise noise(5);
    HighPass air(1800.0f);
    BandPass whistle(4000.0f, 3.0f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = at(i);
        const float n = noise.next();
        const float clunk = (0.6f * sine(80.0 * t) + 0.3f * n) * std::exp(-t / 0.04f);
        const float hiss =
            (air(n) + 0.5f * whistle(n)) * (t < 0.35f ? 1.0f : std::exp(-(t - 0.35f) / 0.15f));
        s[i] = (clunk + hiss) * edges(t, 0.002f, 0.05f, kLength);
    }
    normalise(s, 0.6f);
    return clip(std::move(s));
}

ClipData horn() {
    constexpr float kLength = 0.8f;
    constexpr double kNotes[] = {349.2, 440.0};  // F4 and A4 together
    std::vector<float> s(frames(kLength));
    LowPass soften(2500.0f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = at(i);
        float tone = 0.0f;
        for (double hertz : kNotes)
            tone += saw(hertz * t) + 0.5f * saw(hertz * 1.004 * t);
        s[i] = soften(tone) * edges(t, 0.015f, 0.08f, kLength);
    }
    normalise(s, 0.75f);
    return clip(std::move(s));
}

}  // namespace busway::sound
