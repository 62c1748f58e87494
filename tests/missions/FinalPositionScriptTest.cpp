/*
 * Checks the last stop of a level: its door opens after a wait in game time, and the passenger who
 * gets off asks for the level to be completed. The fixture drives a loaded level and locks the
 * buses, so a test begins where the wait begins. Pausing and resuming through the controller
 * separates time and requests that count from those that do not.
 */
#include "missions/FinalPositionScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/level/LevelFixture.h"
#include "tests/missions/BusStopTestSupport.h"

namespace busway {
namespace {

// A quarter is exact in binary, so these steps add up to game seconds without rounding.
constexpr double kQuarter = 0.25;

// A running level whose final bay has just locked the buses.
class FinalPositionScriptTest : public test::LevelTest {
  protected:
    using Stop = test::BusStopBay<FinalPositionScript>;

    void SetUp() override {
        load();
        startDriving();
        t.frame();
        stops = std::make_unique<test::BusStopLevel>(t);
        stop = std::make_unique<Stop>(Stop::make(*stops, "FinalBay"));
        t.frame();
        stop->script.ActivateParking();
    }

    std::unique_ptr<test::BusStopLevel> stops;
    std::unique_ptr<Stop> stop;
};

TEST_F(FinalPositionScriptTest, TheDoorOpensAfterOneAndAHalfGameSecondsAndWaitsWhilePaused) {
    // The pause comes 2 x 0.25 = 0.5 s into the wait. The 20 paused frames would add 5 s, far
    // beyond the 1.5 s needed, if they counted.
    t.frames(2, kQuarter);
    controller().PauseButton();
    t.frames(20, kQuarter);
    EXPECT_FALSE(stop->characters.activeSelf());
    EXPECT_FALSE(stop->walking());

    controller().ResumeButton();
    t.frames(3, kQuarter);
    EXPECT_FALSE(stop->walking()) << "1.25 game seconds after the lock";
    // The first of these frames reaches 1.5 s and the second 1.75 s, which leaves a frame of
    // slack.
    t.frames(2, kQuarter);
    EXPECT_TRUE(stop->characters.activeSelf());
    EXPECT_TRUE(stop->walking());
}

struct CompletionCase {
    const char* name;
    bool paused;
    bool completes;
};

class FinalStopCompletion : public FinalPositionScriptTest,
                            public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(FinalStopCompletion, TheAlightedPassengerCompletesTheLevelOnlyWhileItRuns) {
    if (GetParam().paused) controller().PauseButton();
    stop->walkIntoEnd(t);
    t.frame();
    EXPECT_TRUE(stop->finished());
    EXPECT_EQ(controller().isGameComplete, GetParam().completes);

    // The request is made once: nothing retries it after a resume.
    if (GetParam().paused) controller().ResumeButton();
    // One more second of frames would expose a completion that was merely postponed by the pause.
    t.frames(4, kQuarter);
    EXPECT_EQ(controller().isGameComplete, GetParam().completes);
    EXPECT_TRUE(stops->parkingCamera.activeSelf()) << "the stop keeps its fixed view";
    for (SceneObject* bus : stops->buses)
        EXPECT_TRUE(bus->get<PhysicsBody>()->isKinematic()) << bus->name();
}

INSTANTIATE_TEST_SUITE_P(Running, FinalStopCompletion,
                         ::testing::Values(CompletionCase{"Running", false, true},
                                           CompletionCase{"Paused", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busway
