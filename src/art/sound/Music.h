#pragma once

#include "platform/core/AssetRegistry.h"

// The game's two tunes: short, quiet loops of a few synth voices.
namespace busway::sound {

ClipData menuMusic();   // calm pads and an arpeggio, 10 s
ClipData levelMusic();  // drums, bass, pads and a tune, 15 s

}  // namespace busway::sound
