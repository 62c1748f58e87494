#pragma once

#include <string>
#include <vector>

#include "platform/core/AssetRegistry.h"

namespace busway {

// Registers the game's synthesised clips with the asset registry ("synth/engine",
// "synth/music_level", ...), next to the placeholder "synth/click". Each is made the first time
// it is asked for, once per process; later calls change nothing.
void registerGameSounds();

// The names registerGameSounds() adds, in a fixed order.
const std::vector<std::string>& gameSoundNames();

// Every clip made afresh, in the order of gameSoundNames().
std::vector<ClipData> makeGameSounds();

}  // namespace busway
