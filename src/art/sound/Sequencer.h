#pragma once

#include <vector>

#include "platform/core/AssetRegistry.h"

// Plays a list of notes on a few simple synth instruments into a loop.
namespace busway::synth {

enum class Instrument { Bass, Lead, Pad, Kick, Snare, Hat };

struct Note {
    double beat = 0.0;   // from the loop's start
    double beats = 1.0;  // held for; drums ring for their own length
    int midi = 60;       // ignored by drums
    Instrument instrument = Instrument::Lead;
    float velocity = 1.0f;
};

// Tunes play at half the effects' rate: they hold nothing worth hearing above 11 kHz, and
// seconds of many notes have to be made quickly.
constexpr int kTuneRate = 22050;

// The notes of a tune `beats` beats long at `bpm`, as a seamless loop whose loudest sample is
// `peak`: notes still ringing at the end carry on at the start.
ClipData renderLoop(const std::vector<Note>& notes, double bpm, int beats, float peak);

}  // namespace busway::synth
