/*
 * Locates the assets and the window icon from the program's own folder, accepting a folder only if
 * it holds build.json.
 */
#include "app/GameFolders.h"

#include <fstream>

namespace busway {
namespace {

namespace fs = std::filesystem;

const fs::path kIconInShare = "icons/hicolor/64x64/apps/busway.png";

// The error_code overload turns an unreadable or missing folder into false instead of an
// exception.
bool holdsAssets(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "build.json", ec);
}

std::optional<fs::path> sourceFolderOf(const fs::path& programDir) {
    // Only the first line counts; a missing or empty marker means this is not a build tree.
    std::ifstream marker(programDir / kSourceMarker);
    std::string line;
    if (!marker || !std::getline(marker, line) || line.empty()) return std::nullopt;
    return fs::path(line);
}

}  // namespace

GameFoldersSearch findGameFolders(const fs::path& programDir, const fs::path& dataFromProgram) {
    if (const std::optional<fs::path> source = sourceFolderOf(programDir)) {
        const fs::path assets = *source / "assets";
        if (holdsAssets(assets)) return {GameFolders{assets, *source / "dist" / kIconInShare}, {}};
        // A build tree whose source folder is gone plays nothing else in its place.
        return {std::nullopt, assets.string() + " (the source folder this build was made from)"};
    }
    // Folds `..` in the text alone, without touching the disk: /usr/bin with ../share becomes
    // /usr/share.
    const fs::path share = (programDir / dataFromProgram).lexically_normal();
    const fs::path assets = share / "busway";
    if (holdsAssets(assets)) return {GameFolders{assets, share / kIconInShare}, {}};
    return {std::nullopt, assets.string()};
}

GameFoldersSearch findGameFolders() {
    std::error_code ec;
    // The link leads to the real executable, so a start through a symlink or PATH still finds the
    // right folder.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {std::nullopt, "the program's own folder (/proc/self/exe: " + ec.message() + ")"};
    return findGameFolders(program.parent_path(), BUSWAY_DATA_FROM_BIN);
}

}  // namespace busway
