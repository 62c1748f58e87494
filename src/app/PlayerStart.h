#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/SettingsStore.h"

namespace busway {

// Until the menus exist, the windowed game starts where the level selection would send the
// player: the scene asked for, else the furthest level reached that this build has. A level
// scene is entered as the selection enters it, with "level" stored. Returns the scene to load;
// none when the build has no level to offer (the build's first scene then).
std::optional<std::string> playerStartScene(SettingsStore& store,
                                            const std::vector<std::string>& buildList,
                                            const std::optional<std::string>& asked);

}  // namespace busway
