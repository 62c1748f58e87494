/*
 * Checks which scene playerStartScene picks from the stored progress, the build's scenes and an
 * optional request, and what it writes to the store. Without a request it returns no scene,
 * whatever the progress.
 */
#include "app/PlayerStart.h"

#include <gtest/gtest.h>

#include "state/StoreKeys.h"

namespace busway {
namespace {

struct StartCase {
    const char* what;
    int unlocked;  // 0: never stored
    std::vector<std::string> build;
    std::optional<std::string> asked;
    // nullopt leaves the choice to the normal launch.
    std::optional<std::string> scene;
    int storedLevel;  // 0: left unset
};

const std::vector<std::string> kBuild = {"Startup", "Splash", "MainMenu", "Level1", "Level2",
                                         "Level3"};

TEST(PlayerStartTest, StartsWhereAPlayersLaunchDoesUnlessASceneIsAskedFor) {
    const StartCase cases[] = {
        {"a new player", 0, kBuild, std::nullopt, std::nullopt, 0},
        {"a returning player", 3, kBuild, std::nullopt, std::nullopt, 0},
        {"a level asked for", 1, kBuild, "Level2", "Level2", 2},
        {"a level asked for by a new player", 0, kBuild, "Level1", "Level1", 1},
        {"another scene asked for", 2, kBuild, "MainMenu", "MainMenu", 0},
        {"a level outside the build asked for", 0, kBuild, "Level9", "Level9", 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store for each case, so no progress leaks into the next.
        SettingsStore store;
        if (c.unlocked > 0) store.setInt(keys::UnlockedLevel, c.unlocked);
        EXPECT_EQ(playerStartScene(store, c.build, c.asked), c.scene);
        // Level9 is returned as asked, but is not in kBuild, so no level is stored.
        EXPECT_EQ(store.getInt(keys::level), c.storedLevel);
        if (c.storedLevel > 0) {
            // Holds even for the new player, who had nothing unlocked before.
            EXPECT_GE(store.getInt(keys::UnlockedLevel), 1);
        }
    }
}

}  // namespace
}  // namespace busway
