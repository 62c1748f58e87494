/*
 * Mixes a list of notes into one float buffer and returns it as a clip that loops. renderLoop
 * turns each note's beat into a frame offset and hands addTone or addDrum a pointer there; both
 * add to what the buffer already holds, so overlapping notes sum. Neither helper checks where the
 * buffer ends: they rely on renderLoop having left enough room past the loop. That tail is folded
 * back onto the start once every note is in.
 */
#include "art/sound/Sequencer.h"

#include <algorithm>
#include <cmath>

#include "art/sound/Synth.h"

namespace busway::synth {
namespace {

// Longer than any release or drum: what rings on past a note's held length.
constexpr double kRingSeconds = 1.0;

// Attack, decay towards sustain, then release once the note is let go. Stepped per sample with
// multiplications only: tunes are seconds of many notes, and generation has to stay quick.
class Envelope {
  public:
    // The floor of 1 frame keeps a zero attack or release from dividing by zero. A zero decay
    // gives a factor of 0, so the level sits at sustain from the second sample.
    Envelope(float attack, float decay, float sustain, float release, int heldFrames)
        : attackStep_(1.0f / std::max(attack * kTuneRate, 1.0f)),
          decayFactor_(decay > 0.0f ? std::exp(-1.0f / (decay * kTuneRate)) : 0.0f),
          sustain_(sustain),
          releaseStep_(1.0f / std::max(release * kTuneRate, 1.0f)),
          heldFrames_(heldFrames),
          lengthFrames_(heldFrames + static_cast<int>(release * kTuneRate)) {}

    int length() const { return lengthFrames_; }
    // Attack and decay run at once and are multiplied, so a note let go early fades from whatever
    // level it had reached. Release starts at sample heldFrames_: a 0.05 s release is 1102 more
    // frames, falling by 1/1102.5 each, so it ends just above zero.
    float next() {
        const float level = std::min(attack_, 1.0f) * (sustain_ + (1.0f - sustain_) * decay_);
        attack_ += attackStep_;
        decay_ *= decayFactor_;
        if (frame_++ >= heldFrames_) release_ = std::max(release_ - releaseStep_, 0.0f);
        return level * release_;
    }

  private:
    float attackStep_, decayFactor_, sustain_, releaseStep_;
    int heldFrames_, lengthFrames_;
    float attack_ = 0.0f, decay_ = 1.0f, release_ = 1.0f;
    int frame_ = 0;
};

void addTone(float* out, const Note& note, double secondsPerBeat) {
    const double increment = hertzOfNote(note.midi) / kTuneRate;
    const int held = frames(note.beats * secondsPerBeat, kTuneRate);
    double phase = 0.0;
    switch (note.instrument) {
        case Instrument::Bass: {
            Envelope env(0.005f, 0.3f, 0.4f, 0.05f, held);
            LowPass soften(700.0f, kTuneRate);
            for (int i = 0; i < env.length(); ++i, phase += increment)
                out[i] += soften(triangle(phase) + 0.3f * pulse(phase, 0.5f)) * env.next() *
                          note.velocity;
            break;
        }
        case Instrument::Lead: {
            Envelope env(0.01f, 0.2f, 0.5f, 0.12f, held);
            LowPass soften(3000.0f, kTuneRate);
            // A slight vibrato once the note has sounded a moment.
            const int vibratoFrom = frames(0.15, kTuneRate);
            double vibrato = 0.0;
            for (int i = 0; i < env.length(); ++i) {
                const float depth = i > vibratoFrom ? 0.004f : 0.0f;
                vibrato += 5.5 / kTuneRate;
                // Phase is accumulated, not computed from the time, so switching the vibrato on
                // bends the pitch by at most 0.4% without a jump in the wave.
                phase += increment * (1.0f + depth * sine(vibrato));
                out[i] += soften(0.6f * triangle(phase) + 0.4f * pulse(phase, 0.3f)) * env.next() *
                          note.velocity;
            }
            break;
        }
        case Instrument::Pad: {
            // With sustain at 1 the decay has no effect: the pad swells for 0.25 s, holds, and its
            // 0.5 s release overlaps the next chord's swell.
            Envelope env(0.25f, 0.0f, 1.0f, 0.5f, held);
            LowPass soften(1000.0f, kTuneRate);
            for (int i = 0; i < env.length(); ++i, phase += increment)
                out[i] += 0.5f * soften(saw(phase)) * env.next() * note.velocity;
            break;
        }
        default:
            break;
    }
}

// Lengths are fixed per drum and note.beats is not read. The longest, 0.35 s, has to stay below
// kRingSeconds.
void addDrum(float* out, const Note& note, std::uint32_t seed) {
    Noise noise(seed);
    switch (note.instrument) {
        case Instrument::Kick: {
            // A thud whose pitch drops fast from 120 Hz to 45 Hz.
            Decay pitch(0.03f, kTuneRate), level(0.12f, kTuneRate);
            double phase = 0.0;
            for (int i = 0, n = frames(0.35, kTuneRate); i < n; ++i) {
                // The pitch moves each sample, so the phase is summed; after 0.03 s it is down to
                // about 45 + 75 * 0.37 = 73 Hz.
                phase += (45.0 + 75.0 * pitch.next()) / kTuneRate;
                out[i] += sine(phase) * level.next() * note.velocity;
            }
            break;
        }
        case Instrument::Snare: {
            Decay rattle(0.07f, kTuneRate), body(0.05f, kTuneRate);
            HighPass bright(1200.0f, kTuneRate);
            for (int i = 0, n = frames(0.25, kTuneRate); i < n; ++i)
                out[i] += (0.7f * bright(noise.next()) * rattle.next() +
                           0.5f * sine(190.0 * i / kTuneRate) * body.next()) *
                          note.velocity;
            break;
        }
        case Instrument::Hat: {
            Decay level(0.02f, kTuneRate);
            HighPass bright(7000.0f, kTuneRate);
            for (int i = 0, n = frames(0.08, kTuneRate); i < n; ++i)
                out[i] += 0.5f * bright(noise.next()) * level.next() * note.velocity;
            break;
        }
        default:
            break;
    }
}

}  // namespace

ClipData renderLoop(const std::vector<Note>& notes, double bpm, int beats, float peak) {
    const double secondsPerBeat = 60.0 / bpm;
    const int loop = frames(beats * secondsPerBeat, kTuneRate);
    double longest = 0.0;
    for (const Note& note : notes)
        longest = std::max(longest, note.beats * secondsPerBeat);
    // Room for the longest note to start on the loop's last frame and still ring out. At 96 bpm a
    // 4-beat note holds 2.5 s, so the tail is 3.5 s.
    std::vector<float> out(loop + frames(longest + kRingSeconds, kTuneRate));
    std::uint32_t seed = 1;
    for (const Note& note : notes) {
        // Keeps every write inside the buffer: a note placed at or past the loop's end starts on
        // its last frame. The loop must be at least one frame long.
        const int start = std::clamp(frames(note.beat * secondsPerBeat, kTuneRate), 0, loop - 1);
        float* at = out.data() + start;
        const bool drum = note.instrument == Instrument::Kick ||
                          note.instrument == Instrument::Snare ||
                          note.instrument == Instrument::Hat;
        // A new seed per drum makes repeated hits differ, while the same list of notes still gives
        // the same clip.
        if (drum)
            addDrum(at, note, seed++);
        else
            addTone(at, note, secondsPerBeat);
    }
    // The order matters: folding the tail and removing the mean both change the loudest sample, so
    // the peak is set last.
    wrapTail(out, loop);
    centre(out);  // the pulse voices are lopsided
    normalise(out, peak);
    return clip(std::move(out), kTuneRate);
}

}  // namespace busway::synth
