#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/SettingsStore.h"

namespace busway {

// The windowed game starts as a player's launch does, at the build's first scene (none is
// returned), unless a scene is asked for. A level scene asked for is entered as the level
// selection enters it, with "level" stored.
std::optional<std::string> playerStartScene(SettingsStore& store,
                                            const std::vector<std::string>& buildList,
                                            const std::optional<std::string>& asked);

}  // namespace busway
