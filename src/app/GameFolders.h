#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace busway {

// Where the game's own files are, worked out from where the program lives: beside a build tree's
// program a marker names the source folder it was built from (which always wins there); an
// installed program finds its data folder at a fixed way from its own folder, so any prefix works.
struct GameFolders {
    std::filesystem::path assets;
    std::filesystem::path windowIcon;
};

struct GameFoldersSearch {
    std::optional<GameFolders> found;
    std::string tried;  // the folders looked at, for the message when none holds the assets
};

// The marker file beside a build tree's program.
inline constexpr const char* kSourceMarker = "busway-source-dir";

// programDir: the program's folder; dataFromProgram: the relative way from it to the installed
// `share` folder.
GameFoldersSearch findGameFolders(const std::filesystem::path& programDir,
                                  const std::filesystem::path& dataFromProgram);

// The same for the running program.
GameFoldersSearch findGameFolders();

}  // namespace busway
