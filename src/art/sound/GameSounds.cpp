#include "art/sound/GameSounds.h"

#include <algorithm>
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
    const std::vector<std::string>& names = gameSoundNames();
    // The registry holds the only copy: a later session finds the clips there, and a sound
    // playing from one is never replaced under it.
    if (std::all_of(names.begin(), names.end(),
                    [&](const std::string& name) { return registry.proceduralClip(name); }))
        return;
    std::vector<ClipData> clips = makeGameSounds();
    for (std::size_t i = 0; i < clips.size(); ++i)
        registry.addProceduralClip(names[i], std::move(clips[i]));
}

}  // namespace busway
