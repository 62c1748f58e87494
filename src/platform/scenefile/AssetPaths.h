#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace busway {

// Whether a scene or prefab name may become a file name under the assets folder: not empty, no
// "..", backslash, colon, NUL or other control character, never absolute. Only prefabs may sit
// in sub-folders ("hud/level_hud"), and then every segment is a plain name.
bool isSafeAssetName(std::string_view name, bool allowFolders);

// The path messages show for a file of the assets folder: from the folder's own name
// ("assets/scenes/Level3.json"), the same on every machine.
std::string displayPath(const std::string& assetsDir, std::string_view relative);

// The whole file; false when it is not a readable regular file.
bool readTextFile(const std::filesystem::path& path, std::string& text);

}  // namespace busway
