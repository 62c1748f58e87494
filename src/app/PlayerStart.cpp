/*
 * Picks the scene a windowed run starts in and, for a level scene, prepares the store to match.
 */
#include "app/PlayerStart.h"

#include <algorithm>

#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {
namespace {

bool inBuild(const std::vector<std::string>& buildList, const std::string& scene) {
    return std::find(buildList.begin(), buildList.end(), scene) != buildList.end();
}

// The level number of a "LevelN" scene; 0 for any other scene.
int levelNumberOf(const std::string& scene) {
    // Compares with the generated names instead of parsing digits, so only exact names up to level
    // 99 count.
    for (int n = 1; n <= 99; ++n)
        if (scene == scenes::level(n)) return n;
    return 0;
}

}  // namespace

std::optional<std::string> playerStartScene(SettingsStore& store,
                                            const std::vector<std::string>& buildList,
                                            const std::optional<std::string>& asked) {
    // A scene outside the build is passed on unchanged, with the store left untouched.
    if (!asked || !inBuild(buildList, *asked)) return asked;
    if (const int level = levelNumberOf(*asked); level > 0) {
        store.setInt(keys::level, level);
        // Only raised when below 1, so progress already made is not lowered.
        if (store.getInt(keys::UnlockedLevel) < 1) store.setInt(keys::UnlockedLevel, 1);
    }
    return asked;
}

}  // namespace busway
