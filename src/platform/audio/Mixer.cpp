/*
 * Sums clips into one stereo buffer, resampling each by linear interpolation and limiting the
 * total. Control calls fill or change slots in two fixed pools, and mix moves each sounding slot's
 * playhead on frame by frame, emptying the slot when its clip runs out. A slot with a clip is one
 * that sounds; a voice id of 0 marks a free voice slot, which is why callers cannot use 0 to play.
 * The class takes no lock, so its caller must keep control calls and mix from overlapping.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace busway {
namespace {

constexpr float kKnee = 0.8f;
// A full 0..1 gain swing takes this long, short enough to follow a frame's change.
constexpr float kGainSlewSeconds = 0.01f;

// NaN needs its own case because std::clamp would pass it through, and one such gain would stay in
// the ramp for good.
float clampGain(float gain) {
    return std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
}

float clampPitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
}

// What every stored playhead relies on: sample() reads the clip without checks, and advance()
// divides by its length.
bool playable(const ClipData* clip) {
    return clip && !clip->samples.empty() && clip->sampleRate > 0;
}

}  // namespace

float softLimit(float sample) {
    if (std::isnan(sample)) return 0.0f;
    const float magnitude = std::fabs(sample);
    if (magnitude <= kKnee) return sample;
    // Dividing by the remaining headroom makes the curve leave the knee with slope 1, so there is
    // no kink. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
    const float limited = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    return std::copysign(std::min(limited, 1.0f), sample);
}

bool Mixer::Playhead::advance() {
    position += step;
    const auto length = static_cast<double>(clip->samples.size());
    if (position < length) return true;
    if (!loop) return false;
    // One step can pass the end of a short clip more than once, so a single subtraction would not
    // do: length 3 and position 6.5 give 0.5.
    position = std::fmod(position, length);
    return true;
}

float Mixer::Playhead::sample() const {
    const std::size_t size = clip->samples.size();
    const auto index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    // Past the last sample a loop goes on from its first, a single play into silence.
    const float here = clip->sample(index);
    const float next = index + 1 < size ? clip->sample(index + 1) : (loop ? clip->sample(0) : 0.0f);
    return here + (next - here) * fraction;
}

Mixer::Mixer(int outputRate)
    : outputRate_(std::max(outputRate, 1)),
      gainSlew_(1.0f / (kGainSlewSeconds * static_cast<float>(outputRate_))),
      voices_(kMaxVoices),
      oneShots_(kMaxOneShots) {}

Mixer::Voice* Mixer::find(AudioVoice voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

// A 24000 Hz clip at pitch 1 on a 48000 Hz output moves half a sample per frame.
double Mixer::stepFor(const ClipData& clip, float pitch) const {
    return static_cast<double>(clampPitch(pitch)) * clip.sampleRate / outputRate_;
}

void Mixer::play(AudioVoice voice, const ClipData* clip, bool loop, float gain, float pitch) {
    if (voice == 0) return;
    Voice* slot = find(voice);
    if (!playable(clip)) {
        if (slot) *slot = Voice{};
        return;
    }
    // A voice that already has a slot restarts in it; otherwise id 0 finds a free one.
    if (!slot) slot = find(0);
    if (!slot) return;  // every slot sounds: the newest request loses
    const float g = clampGain(gain);
    *slot = Voice{voice, Playhead{clip, 0.0, stepFor(*clip, pitch), loop, g, g}};
}

void Mixer::oneShot(AudioVoice voice, const ClipData* clip, float gain) {
    if (!playable(clip)) return;
    // One voice may hold several of these slots at once, so the search is for an empty slot and
    // not for the voice. With none left the request is dropped.
    auto free = std::find_if(oneShots_.begin(), oneShots_.end(),
                             [](const OneShot& s) { return s.head.clip == nullptr; });
    if (free == oneShots_.end()) return;
    const float g = clampGain(gain);
    *free = OneShot{voice, Playhead{clip, 0.0, stepFor(*clip, 1.0f), false, g, g}};
}

void Mixer::stop(AudioVoice voice) {
    if (voice == 0) return;
    if (Voice* slot = find(voice)) *slot = Voice{};
    for (OneShot& s : oneShots_)
        if (s.voice == voice) s = OneShot{};
}

void Mixer::setGain(AudioVoice voice, float gain) {
    if (Voice* slot = voice ? find(voice) : nullptr) slot->head.targetGain = clampGain(gain);
}

void Mixer::setPitch(AudioVoice voice, float pitch) {
    // The check for 0 matters, since find(0) would return a free slot, whose clip is null.
    if (Voice* slot = voice ? find(voice) : nullptr)
        slot->head.step = stepFor(*slot->head.clip, pitch);
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(std::max(frames, 0)), 0.0f);
    if (paused_) return;

    auto render = [&](Playhead& head) {
        for (int i = 0; i < frames; ++i) {
            const float value = head.sample() * head.gain;
            out[2 * static_cast<std::ptrdiff_t>(i)] += value;
            out[2 * static_cast<std::ptrdiff_t>(i) + 1] += value;
            // Gain closes in on its target by at most gainSlew_ per frame: at 48000 Hz that is
            // 1/480, so going from 1 to 0 takes 480 frames.
            head.gain += std::clamp(head.targetGain - head.gain, -gainSlew_, gainSlew_);
            if (!head.advance()) return false;
        }
        return true;
    };
    for (Voice& v : voices_)
        if (v.head.clip && !render(v.head)) v = Voice{};
    for (OneShot& s : oneShots_)
        if (s.head.clip && !render(s.head)) s = OneShot{};

    // Limiting waits until everything is summed, because clips that are each in range can exceed
    // it together.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = softLimit(out[i]);
}

int Mixer::sounding() const {
    const auto voices = std::count_if(voices_.begin(), voices_.end(),
                                      [](const Voice& v) { return v.head.clip != nullptr; });
    const auto shots = std::count_if(oneShots_.begin(), oneShots_.end(),
                                     [](const OneShot& s) { return s.head.clip != nullptr; });
    return static_cast<int>(voices + shots);
}

}  // namespace busway
