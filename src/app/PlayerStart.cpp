#include "app/PlayerStart.h"

#include <algorithm>

#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {
namespace {

// The level number of a "LevelN" scene; 0 for any other scene.
int levelNumberOf(const std::string& scene) {
    for (int n = 1; n <= 99; ++n)
        if (scene == scenes::level(n)) return n;
    return 0;
}

}  // namespace

std::optional<std::string> playerStartScene(SettingsStore& store,
                                            const std::vector<std::string>& buildList,
                                            const std::optional<std::string>& asked) {
    std::optional<std::string> scene = asked;
    if (!scene) {
        // The furthest unlocked level this build holds (level 1 even when nothing is unlocked).
        const int unlocked = std::max(1, store.getInt(keys::UnlockedLevel));
        int furthest = 0;
        for (const std::string& candidate : buildList)
            if (const int n = levelNumberOf(candidate); n <= unlocked)
                furthest = std::max(furthest, n);
        if (furthest == 0) return std::nullopt;
        scene = scenes::level(furthest);
    }
    if (const int level = levelNumberOf(*scene); level > 0) {
        store.setInt(keys::level, level);
        if (store.getInt(keys::UnlockedLevel) < 1) store.setInt(keys::UnlockedLevel, 1);
    }
    return scene;
}

}  // namespace busway
