#pragma once

#include "platform/core/AssetRegistry.h"

// The game's sound effects, synthesised. Loops are seamless at their ends.
namespace busway::sound {

ClipData settingsClick();  // a soft wooden tick, 0.06 s
ClipData levelComplete();  // a bright rising arpeggio, 1.5 s
ClipData chime();          // a two-note ding for a step done, 0.7 s
ClipData levelFailed();    // a falling tone, 1.2 s
ClipData engineIdle();     // a diesel idling, loops every 1 s
ClipData nitroWhoosh();    // rushing air, loops every 2 s
ClipData siren();          // two tones, loops every 2 s
ClipData doorHiss();       // a pneumatic door, 0.9 s
ClipData horn();           // a two-note bus horn, 0.8 s

}  // namespace busway::sound
