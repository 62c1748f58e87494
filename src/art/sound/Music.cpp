#include "art/sound/Music.h"

#include <array>
#include <vector>

#include "art/sound/Sequencer.h"

namespace busway::sound {
namespace {

using synth::Instrument;
using synth::Note;

using Chord = std::array<int, 3>;  // a triad around middle C
constexpr Chord kC{60, 64, 67}, kAm{57, 60, 64}, kF{53, 57, 60}, kG{55, 59, 62};
constexpr int kBeatsPerBar = 4;
// Tunes sit well under the effects; the sources playing them turn them down further.
constexpr float kPeak = 0.5f;

// The chord's root low enough for a bass line, C2 to B2.
int bassRoot(const Chord& chord) {
    return 36 + chord[0] % 12;
}

// Every bar: the chord on the pad, `bass` notes on the root at the given beats.
void accompany(std::vector<Note>& notes, const std::vector<Chord>& bars, float padVelocity,
               const std::vector<double>& bassBeats, double bassLength, float bassVelocity) {
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const double start = static_cast<double>(bar * kBeatsPerBar);
        for (int midi : bars[bar])
            notes.push_back({start, kBeatsPerBar, midi, Instrument::Pad, padVelocity});
        for (double beat : bassBeats)
            notes.push_back(
                {start + beat, bassLength, bassRoot(bars[bar]), Instrument::Bass, bassVelocity});
    }
}

}  // namespace

ClipData menuMusic() {
    const std::vector<Chord> bars{kC, kAm, kF, kG};
    std::vector<Note> notes;
    accompany(notes, bars, 0.5f, {0.0, 2.0}, 1.8, 0.7f);
    // A slow arpeggio of each chord an octave up, and a soft hat on the off-beats.
    constexpr int kPattern[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const Chord& c = bars[bar];
        const int tones[] = {c[0] + 12, c[1] + 12, c[2] + 12, c[0] + 24};
        for (int step = 0; step < 8; ++step) {
            const double beat = bar * kBeatsPerBar + step * 0.5;
            notes.push_back({beat, 0.45, tones[kPattern[step]], Instrument::Lead, 0.35f});
            if (step % 2 == 1) notes.push_back({beat, 0.0, 0, Instrument::Hat, 0.25f});
        }
    }
    return synth::renderLoop(notes, 96.0, 16, kPeak);
}

ClipData levelMusic() {
    const std::vector<Chord> bars{kAm, kF, kC, kG, kAm, kF, kG, kG};
    std::vector<Note> notes;
    accompany(notes, bars, 0.3f, {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5}, 0.4, 0.5f);
    struct Step {
        double beat, beats;
        int tone;  // index into the chord, 3 = its root an octave up
    };
    // The tune answers itself: falling in the first half, rising in the second.
    using Phrase = std::array<Step, 4>;
    constexpr Phrase kFirst{{{0.0, 1.0, 2}, {1.0, 0.5, 1}, {1.5, 0.5, 2}, {2.0, 2.0, 0}}};
    constexpr Phrase kSecond{{{0.0, 0.5, 0}, {0.5, 0.5, 1}, {1.0, 1.0, 2}, {2.0, 2.0, 3}}};
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const double start = static_cast<double>(bar * kBeatsPerBar);
        const Chord& c = bars[bar];
        const int tones[] = {c[0] + 12, c[1] + 12, c[2] + 12, c[0] + 24};
        for (const Step& step : bar < bars.size() / 2 ? kFirst : kSecond)
            notes.push_back(
                {start + step.beat, step.beats, tones[step.tone], Instrument::Lead, 0.45f});
        for (double beat : {0.0, 2.0, 2.5})
            notes.push_back({start + beat, 0.0, 0, Instrument::Kick, 0.9f});
        for (double beat : {1.0, 3.0})
            notes.push_back({start + beat, 0.0, 0, Instrument::Snare, 0.6f});
        for (int eighth = 0; eighth < 8; ++eighth)
            notes.push_back(
                {start + eighth * 0.5, 0.0, 0, Instrument::Hat, eighth % 2 ? 0.2f : 0.35f});
    }
    return synth::renderLoop(notes, 128.0, 32, kPeak);
}

}  // namespace busway::sound
