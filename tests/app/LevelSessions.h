#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "platform/scenefile/BuildList.h"

namespace busway::test {

inline const std::string kGameAssets = BUSWAY_TEST_FIXTURES "/../../assets";

// Starts every level scene of the game's build list in turn, on a data folder of its own, runs
// its first frame and hands the session to `visit`. Returns how many levels it visited.
inline int forEachLevelSession(const std::string& name,
                               const std::function<void(GameSession&)>& visit) {
    namespace fs = std::filesystem;
    const fs::path dataDir =
        fs::temp_directory_path() / ("busway-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);
    std::vector<std::string> errors;
    int levels = 0;
    for (const std::string& scene : loadBuildList(kGameAssets, errors)) {
        if (scene.rfind("Level", 0) != 0 || scene == "LevelSelection") continue;
        SCOPED_TRACE(scene);
        ++levels;
        SessionOptions options;
        options.assetsDir = kGameAssets;
        options.dataDir = dataDir.string();
        options.startScene = scene;
        auto session = std::make_unique<GameSession>(options);
        EXPECT_TRUE(session->start());
        session->runFrames(1);
        visit(*session);
    }
    EXPECT_TRUE(errors.empty());
    fs::remove_all(dataDir);
    return levels;
}

}  // namespace busway::test
