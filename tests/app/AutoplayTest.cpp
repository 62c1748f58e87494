#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

namespace busway {
namespace {

const std::string kFixture = BUSWAY_TEST_FIXTURES "/autopilot";

namespace fs = std::filesystem;

struct LevelLine {
    float used = 0;
    int limit = 0;
    int reward = 0;
    long speed = 0;
    std::size_t at = std::string::npos;
};

// `Level1  completed  time 29.1 s of 150 s  reward 440  sim/wall 279x`, read back.
LevelLine completedLine(const std::string& output, const std::string& level) {
    LevelLine line;
    const std::string start = level + "  completed  time ";
    line.at = output.find(start);
    if (line.at == std::string::npos) return line;
    char end = 0;
    const int read = std::sscanf(output.c_str() + line.at + start.size(),
                                 "%f s of %d s  reward %d  sim/wall %ldx%c", &line.used,
                                 &line.limit, &line.reward, &line.speed, &end);
    if (read != 5 || end != '\n') line.at = std::string::npos;
    return line;
}

// Both levels' report lines, completed, the first before the second; false (showing the output)
// when not.
bool completedInTurn(const std::string& output, const std::string& a, const std::string& b,
                     LevelLine& first, LevelLine& second) {
    first = completedLine(output, a);
    second = completedLine(output, b);
    if (first.at != std::string::npos && second.at != std::string::npos && first.at < second.at)
        return true;
    ADD_FAILURE() << a << " and " << b << " not completed in turn:\n" << output;
    return false;
}

nlohmann::json storedValues(const fs::path& data) {
    std::ifstream stored(data / "settings.json");
    return nlohmann::json::parse(stored)["values"];
}

// The whole road of the autopilot fixture as a new player plays it, through the game's menus:
// both levels completed in turn, one line each, the garage's purchase, and the store as the game
// left it.
TEST(Autoplay, PlaysEveryLevelInTurnAndSaysHowEachWent) {
    const fs::path data =
        fs::temp_directory_path() / ("busway-autoplay-test-" + std::to_string(::getpid()));
    fs::create_directories(data);
    // A store left by someone else must not count: autoplay starts as a new player.
    std::ofstream(data / "settings.json")
        << R"({"values":{"TotalEarning":{"int":5000}},"version":1})";

    const test::GameRun run = test::runGame("--autoplay --data-dir " + data.string(), kFixture);
    EXPECT_EQ(run.status, 0) << run.output;
    LevelLine first;
    LevelLine second;
    ASSERT_TRUE(completedInTurn(run.output, "Level1", "Level2", first, second));
    EXPECT_EQ(first.limit, 150);
    EXPECT_EQ(second.limit, 60);
    for (const LevelLine& line : {first, second}) {
        EXPECT_GT(line.used, 5.0f);
        EXPECT_LT(line.used, static_cast<float>(line.limit));
        EXPECT_GE(line.reward, 300);
        EXPECT_LT(line.reward, 500);
        EXPECT_GT(line.speed, 0);
    }
    const int reward = first.reward + second.reward;
    EXPECT_NE(run.output.find("2 of 2 levels completed  time "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  reward " + std::to_string(reward) + "  simulated "),
              std::string::npos)
        << run.output;

    // Each level was started from the menus, and each completion unlocked the next. The first
    // reward (at least 300) bought bus 2, which drove level 2.
    EXPECT_NE(run.output.find("garage: bought bus 2 for 300\n"), std::string::npos) << run.output;
    const nlohmann::json values = storedValues(data);
    EXPECT_EQ(values["level"]["int"], 2);
    EXPECT_EQ(values["UnlockedLevel"]["int"], 3);
    EXPECT_EQ(values["car1"]["int"], 1);
    EXPECT_EQ(values["SelectedVehicle"]["int"], 2);
    EXPECT_EQ(values["TotalEarning"]["int"], reward - 300);
    fs::remove_all(data);
}

// Levels 1 and 3 built, 2 not yet: Level 1's Next would go back to the menu, so the player picks
// Level 3 from there, as the level selection would, and plays on.
TEST(Autoplay, AGapInTheRoadIsCrossedToTheNextBuiltLevel) {
    const fs::path data =
        fs::temp_directory_path() / ("busway-autoplay-gap-" + std::to_string(::getpid()));
    const test::GameRun run = test::runGame("--autoplay --data-dir " + data.string(),
                                            BUSWAY_TEST_FIXTURES "/autoplaygap");
    EXPECT_EQ(run.status, 0) << run.output;
    LevelLine first;
    LevelLine third;
    ASSERT_TRUE(completedInTurn(run.output, "Level1", "Level3", first, third));
    EXPECT_NE(run.output.find("2 of 2 levels completed"), std::string::npos) << run.output;
    const nlohmann::json values = storedValues(data);
    EXPECT_EQ(values["level"]["int"], 3);
    EXPECT_EQ(values["UnlockedLevel"]["int"], 4);
    fs::remove_all(data);
}

TEST(Autoplay, ABuildListWithoutLevelsFails) {
    const std::string physics = BUSWAY_TEST_FIXTURES "/physics";
    const test::GameRun run = test::runGame("--autoplay", physics);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(physics + "/build.json lists no levels"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace busway
