#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

struct LevelLine {
    float used = 0;
    int limit = 0;
    int reward = 0;
    long speed = 0;
    float slowestFrame = 0;  // ms
    std::size_t at = std::string::npos;
};

// `Level1  completed  time 29.1 s of 150 s  reward 440  sim/wall 279x  slowest frame 2.1 ms`,
// read back.
LevelLine completedLine(const std::string& output, const std::string& level) {
    LevelLine line;
    const std::string start = level + "  completed  time ";
    line.at = output.find(start);
    if (line.at == std::string::npos) return line;
    char end = 0;
    const int read = std::sscanf(output.c_str() + line.at + start.size(),
                                 "%f s of %d s  reward %d  sim/wall %ldx  slowest frame %f ms%c",
                                 &line.used, &line.limit, &line.reward, &line.speed,
                                 &line.slowestFrame, &end);
    if (read != 6 || end != '\n') line.at = std::string::npos;
    return line;
}

// The levels' report lines, each completed, in the order given; empty (showing the output) when
// not.
std::vector<LevelLine> completedInTurn(const std::string& output,
                                       const std::vector<std::string>& levels) {
    std::vector<LevelLine> lines;
    for (const std::string& level : levels) {
        lines.push_back(completedLine(output, level));
        const bool inTurn = lines.back().at != std::string::npos &&
                            (lines.size() == 1 || lines[lines.size() - 2].at < lines.back().at);
        if (!inTurn) {
            ADD_FAILURE() << level << " not completed in turn:\n" << output;
            return {};
        }
    }
    return lines;
}

std::vector<std::string> levelsFrom(int first, int last) {
    std::vector<std::string> levels;
    for (int n = first; n <= last; ++n)
        levels.push_back("Level" + std::to_string(n));
    return levels;
}

nlohmann::json storedValues(const fs::path& data) {
    std::ifstream stored(data / "settings.json");
    return nlohmann::json::parse(stored)["values"];
}

fs::path freshDataFolder(const std::string& name) {
    const fs::path data =
        fs::temp_directory_path() / ("busway-autoplay-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    return data;
}

// The whole road of fourteen (short) levels as a new player plays it: the menus into Level 1,
// then Next from level to level, back through the garage whenever the cash covers the next bus,
// "Later" on the one rate-us offer, and after Level 14 the main menu with "level" 15. One line
// each, the purchases and the store as the game left it.
TEST(Autoplay, PlaysTheWholeRoadInTurnAndSaysHowEachLevelWent) {
    const fs::path data = freshDataFolder("road");
    fs::create_directories(data);
    // A store left by someone else must not count: autoplay starts as a new player.
    std::ofstream(data / "settings.json")
        << R"({"values":{"TotalEarning":{"int":5000},"RateUs":{"int":1}},"version":1})";

    const test::GameRun run =
        test::runGame("--autoplay --data-dir " + data.string(), BUSWAY_TEST_FIXTURES "/autoplayroad");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<LevelLine> lines = completedInTurn(run.output, levelsFrom(1, 14));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines.front().limit, 150);
    int reward = 0;
    float slowestFrame = 0.0f;
    for (const LevelLine& line : lines) {
        EXPECT_GT(line.used, 5.0f);
        EXPECT_LT(line.used, static_cast<float>(line.limit));
        EXPECT_GE(line.reward, 300);
        EXPECT_LT(line.reward, 500);
        EXPECT_GT(line.speed, 0);
        slowestFrame = std::max(slowestFrame, line.slowestFrame);
        reward += line.reward;
    }
    // A fixture level's frames may all be under the 0.05 ms the line shows; the road's first
    // level, which loads the level's art, never is.
    EXPECT_GT(slowestFrame, 0.0f);
    for (const char* said :
         {"after Level14: the main menu, \"level\" 15\n",
          "garage: bought bus 2 for 300, bus 3 for 900, bus 4 for 1500\n",
          "rate-us: offered after Level3\n", "14 of 14 levels completed  time "})
        EXPECT_NE(run.output.find(said), std::string::npos) << said << " in\n" << run.output;
    EXPECT_NE(run.output.find("  reward " + std::to_string(reward) + "  simulated "),
              std::string::npos)
        << run.output;

    // Each completion unlocked the next; the rewards bought buses 2 to 4, and the last bus
    // bought drove the last levels.
    const nlohmann::json values = storedValues(data);
    EXPECT_EQ(values["level"]["int"], 15);
    EXPECT_EQ(values["UnlockedLevel"]["int"], 15);
    for (const char* car : {"car1", "car2", "car3"})
        EXPECT_EQ(values[car]["int"], 1) << car;
    EXPECT_EQ(values["SelectedVehicle"]["int"], 4);
    EXPECT_EQ(values["TotalEarning"]["int"], reward - 300 - 900 - 1500);
    EXPECT_EQ(values["RateUs"]["int"], 1);
    fs::remove_all(data);
}

// Levels 1 and 3 built, the rest not: Level 1's Next leads to the main menu, where the player
// picks Level 3, as the level selection would, and plays on. Every built level is completed, but
// the road is not whole, so the run fails and names the missing levels.
TEST(Autoplay, AGapInTheRoadIsCrossedButTheRunFailsNamingTheMissingLevels) {
    const fs::path data = freshDataFolder("gap");
    const test::GameRun run = test::runGame("--autoplay --data-dir " + data.string(),
                                            BUSWAY_TEST_FIXTURES "/autoplaygap");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(completedInTurn(run.output, {"Level1", "Level3"}).size(), 2u);
    std::string missing = "Level2";
    for (const std::string& level : levelsFrom(4, 14))
        missing += ", " + level;
    for (const std::string& said :
         {std::string("after Level3: the main menu, \"level\" 4\n"),
          "2 of 14 levels completed, all that are built (not built: " + missing + ")  time "})
        EXPECT_NE(run.output.find(said), std::string::npos) << said << " in\n" << run.output;
    const nlohmann::json values = storedValues(data);
    EXPECT_EQ(values["level"]["int"], 4);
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
