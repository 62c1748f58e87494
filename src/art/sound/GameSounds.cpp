#include "art/sound/GameSounds.h"

#include <utility>

#include "art/sound/Effects.h"
#include "art/sound/Music.h"
#include "platform/core/AssetRegistry.h"

namespace busway {
namespace {

using Maker = ClipData (*)();

constexpr std::pair<const char*, Maker> kSounds[] = {
    {"synth/settings_click", sound::settingsClick},
    {"synth/level_complete", sound::levelComplete},
    {"synth/level_failed", sound::levelFailed},
    {"synth/chime", sound::chime},
    {"synth/engine", sound::engineIdle},
    {"synth/nitro", sound::nitroWhoosh},
    {"synth/siren", sound::siren},
    {"synth/door", sound::doorHiss},
    {"synth/horn", sound::horn},
    {"synth/music_menu", sound::menuMusic},
    {"synth/music_level", sound::levelMusic},
};

}  // namespace

const std::vector<std::string>& gameSoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, make] : kSounds)
            n.emplace_back(name);
        return n;
    }();
    return names;
}

std::vector<ClipData> makeGameSounds() {
    std::vector<ClipData> clips;
    for (const auto& [name, make] : kSounds)
        clips.push_back(make());
    return clips;
}

void registerGameSounds() {
    AssetRegistry& registry = AssetRegistry::global();
    // Each is made when first played: a start-up does not wait for them, and a clip the player
    // never hears (the menu's music in a level started directly) takes no memory. The registry
    // holds the only copy, and one already there is kept: a sound may be playing from it.
    for (const auto& [name, make] : kSounds)
        if (!registry.exists(AssetKind::AudioClip, name))
            registry.addProceduralClip(name, ClipMaker(make));
}

}  // namespace busway
