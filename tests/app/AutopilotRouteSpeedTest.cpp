#include <gtest/gtest.h>

#include "app/AutopilotDriving.h"
#include "app/AutopilotRouteSpeed.h"

namespace busway::autopilot {
namespace {

// A straight run along +z: the start, a ramp's foot at 100 asking 16 m/s, a ring at 140 asking
// 10, and the end at 200.
const Path kRun({{0, 0}, {0, 100}, {0, 140}, {0, 200}});

TEST(AutopilotRouteSpeed, MarksSitWhereThePathMeetsTheHintedPoints) {
    const std::vector<SpeedMark> marks =
        speedMarks(kRun, {{0, 140}, {5, 5}, {0, 100}}, {10.0f, 30.0f, 16.0f});
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_FLOAT_EQ(marks[0].at, 100.0f);
    EXPECT_FLOAT_EQ(marks[0].speed, 16.0f);
    EXPECT_FLOAT_EQ(marks[1].at, 140.0f);
    EXPECT_FLOAT_EQ(marks[1].speed, 10.0f);
    // A point that asks for no speed of its own is no mark.
    EXPECT_TRUE(speedMarks(kRun, {{0, 100}}, {0.0f}).empty());
    // The ramp button's points, by where the path passes them.
    EXPECT_EQ(passings(kRun, {{0, 200}, {3, 3}, {0, 140}}), (std::vector<float>{140.0f, 200.0f}));
}

TEST(AutopilotRouteSpeed, EachLegIsDrivenAtTheSpeedItsMarkAsks) {
    const std::vector<SpeedMark> marks{{100.0f, 16.0f}, {140.0f, 10.0f}};
    const float decel = 1.5f;
    struct Case {
        float s;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 16.0f},  // far from the slower ring: the ramp's speed, faster than cruising
        // Towards the foot of the ramp the bus already brakes for the ring beyond it.
        {100.0f, approachSpeed(10.0f, 40.0f, decel)},
        {120.0f, 10.0f},  // the leg into the ring is driven at its speed
        {140.0f, 10.0f},
        {150.0f, 12.0f},  // past the last mark: cruising again
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(markedCruise(marks, c.s, 12.0f, decel), c.expected) << "at " << c.s;
    EXPECT_FLOAT_EQ(markedCruise({}, 50.0f, 12.0f, decel), 12.0f);
}

TEST(AutopilotRouteSpeed, APassedThroughTargetIsNotBrakedFor) {
    SpeedPlan plan;
    plan.cruise = 16.0f;
    EXPECT_LT(plannedSpeed(kRun, 198.0f, plan), 3.0f);
    EXPECT_FLOAT_EQ(plannedSpeed(kRun, 198.0f, plan, false), 16.0f);
}

}  // namespace
}  // namespace busway::autopilot
