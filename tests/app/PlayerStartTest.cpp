#include "app/PlayerStart.h"

#include <gtest/gtest.h>

#include <limits>

#include "state/StoreKeys.h"

namespace busway {
namespace {

struct StartCase {
    const char* what;
    int unlocked;  // 0: never stored
    std::vector<std::string> build;
    std::optional<std::string> asked;
    std::optional<std::string> scene;
    int storedLevel;  // 0: left unset
};

const std::vector<std::string> kBuild = {"Startup", "MainMenu", "Level1", "Level2", "Level3"};

TEST(PlayerStartTest, StartsWhereTheLevelSelectionWould) {
    const StartCase cases[] = {
        {"a new player", 0, kBuild, std::nullopt, "Level1", 1},
        {"a returning player", 3, kBuild, std::nullopt, "Level3", 3},
        {"unlocked beyond this build", 9, kBuild, std::nullopt, "Level3", 3},
        {"unlocked as far as an int goes", std::numeric_limits<int>::max(), kBuild, std::nullopt,
         "Level3", 3},
        {"a build with a gap", 4, {"Level1", "Level3", "Level5"}, std::nullopt, "Level3", 3},
        {"a level asked for", 1, kBuild, "Level2", "Level2", 2},
        {"another scene asked for", 2, kBuild, "MainMenu", "MainMenu", 0},
        {"a build without levels", 0, {"Startup", "MainMenu"}, std::nullopt, std::nullopt, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore store;
        if (c.unlocked > 0) store.setInt(keys::UnlockedLevel, c.unlocked);
        EXPECT_EQ(playerStartScene(store, c.build, c.asked), c.scene);
        EXPECT_EQ(store.getInt(keys::level), c.storedLevel);
        if (c.storedLevel > 0) {
            EXPECT_GE(store.getInt(keys::UnlockedLevel), 1);
        }
    }
}

}  // namespace
}  // namespace busway
