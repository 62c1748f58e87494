#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/GameProcess.h"

namespace busway {
namespace {

const std::string kFixture = BUSWAY_TEST_FIXTURES "/autopilot";

// The message of the failure line `FILE:LINE: message` in the output, or "" when there is none.
std::string failureOf(const std::string& output, const std::string& where) {
    const std::size_t at = output.find(where + ": ");
    if (at == std::string::npos) return "";
    const std::size_t start = at + where.size() + 2;
    return output.substr(start, output.find('\n', start) - start);
}

std::string failingScenario(const std::string& name) {
    return BUSWAY_TEST_FIXTURES "/autopilot/failing/" + name + ".scenario";
}

// The fixture's scenarios that must fail, and how: the drive gives up at once, saying why.
TEST(AutopilotScenario, DrivesThatCannotStartFailSayingWhy) {
    struct Case {
        const char* name;
        int line;
        const char* failure;
    };
    const Case cases[] = {
        {"paused", 6,
         "drive-to Stops/BusStop: Level/Hud/Brake covered by Level/Dialogs/PauseDialog"},
        {"intro", 4, "drive-to Stops/BusStop: Level/Hud/Brake inactive"},
        {"walk", 4, "walk-to Stops/BusStop: nobody is walking (no active JoystickWalker)"},
    };
    for (const Case& c : cases) {
        const std::string file = failingScenario(c.name);
        const test::GameRun run = test::runGame("--scenario " + file, kFixture);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(failureOf(run.output, file + ":" + std::to_string(c.line)), c.failure)
            << run.output;
    }
}

// A wall across the road: the drive gives up at its time bound (3 x the 70 m way at 5 m/s) with
// the bus where it stopped, against the wall 40 m up the road.
TEST(AutopilotScenario, ABlockedDriveFailsStuckAtTheTimeBound) {
    const std::string file = failingScenario("wall");
    const test::GameRun run = test::runGame("--scenario " + file, kFixture);
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string failure = failureOf(run.output, file + ":6");
    float x = 0;
    float z = 0;
    int point = 0;
    float seconds = 0;
    char rest = 0;  // nothing may follow the seconds: four fields read, not five
    ASSERT_EQ(std::sscanf(failure.c_str(),
                          "drive-to Depot: stuck at (%f, %f) near route point %d after %f s%c", &x,
                          &z, &point, &seconds, &rest),
              4)
        << run.output;
    EXPECT_NEAR(x, 0.0f, 0.5f);
    EXPECT_NEAR(z, 33.5f, 1.5f) << "the bus's front at the wall";
    EXPECT_EQ(point, 1);
    EXPECT_FLOAT_EQ(seconds, 42.0f);
}

// A pen walled all round: the walk gives up at its time bound (3 x the 60 m way at 1.5 m/s)
// against the pen's east wall, the second walking point the nearest.
TEST(AutopilotScenario, ABlockedWalkFailsStuckAtTheTimeBound) {
    const std::string file = failingScenario("walled");
    const test::GameRun run = test::runGame("--scenario " + file, kFixture);
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string failure = failureOf(run.output, file + ":4");
    float x = 0;
    float z = 0;
    int point = 0;
    float seconds = 0;
    char rest = 0;
    ASSERT_EQ(std::sscanf(failure.c_str(),
                          "walk-to Pen: stuck at (%f, %f) near walk point %d after %f s%c", &x, &z,
                          &point, &seconds, &rest),
              4)
        << run.output;
    EXPECT_NEAR(x, -16.4f, 0.3f) << "the capsule against the wall";
    EXPECT_NEAR(z, 30.0f, 2.5f);
    EXPECT_EQ(point, 2);
    EXPECT_NEAR(seconds, 118.0f, 1.0f);
}

}  // namespace
}  // namespace busway
