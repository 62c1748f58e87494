#include <gtest/gtest.h>

#include "app/AutopilotDriving.h"

namespace busway::autopilot {
namespace {

TEST(AutopilotDriving, PursuitSteersTowardsTheAimWhicheverWayTheBusFaces) {
    struct Case {
        Ground heading;
        Ground aim;  // from the rear axle
        float expected;
    };
    // 2 m to the side, 10 m ahead, wheelbase 6: curvature 2 sin(a) / d = 4 / 104.
    const float angle = glm::degrees(std::atan(24.0f / 104.0f));
    const Case cases[] = {
        {{0, 1}, {0, 10}, 0.0f},                                  // dead ahead
        {{0, 1}, {2, 10}, angle},                                 // facing +z, +x is the right
        {{0, 1}, {-2, 10}, -angle},   {{1, 0}, {10, -2}, angle},  // facing +x, -z is the right
        {{-1, 0}, {-10, -2}, -angle},                             // facing -x, -z is the left
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pursuitWheelAngle({0, 0}, c.heading, c.aim, 6.0f), c.expected, 1e-3)
            << "aim " << c.aim.x << ", " << c.aim.y;
    // Behind the bus: full lock round to that side rather than straight on.
    EXPECT_GT(pursuitWheelAngle({0, 0}, {0, 1}, {3, -5}, 6.0f), 40.0f);
}

TEST(AutopilotDriving, WheelLockNarrowsWithSpeedAsTheBusAllows) {
    const BusShape bus;  // 35 degrees at walking pace, 7 at 20 m/s and above
    EXPECT_FLOAT_EQ(steerLimit(bus, 0.0f), 35.0f);
    EXPECT_FLOAT_EQ(steerLimit(bus, -10.0f), 21.0f);
    EXPECT_FLOAT_EQ(steerLimit(bus, 30.0f), 7.0f);
}

TEST(AutopilotDriving, CornersSlowTheBusByHowSharplyTheyTurn) {
    const SpeedPlan plan;  // cruise 12, 4.5 through a right angle, no slowing up to 5 degrees
    const std::pair<float, float> cases[] = {
        {0.0f, 12.0f}, {5.0f, 12.0f}, {47.5f, 8.25f}, {90.0f, 4.5f}, {150.0f, 4.5f}};
    for (const auto& [turn, speed] : cases)
        EXPECT_NEAR(cornerSpeed(turn, plan), speed, 1e-4) << turn << " degrees";
}

TEST(AutopilotDriving, BrakingDistanceAndApproachSpeedUndoEachOther) {
    struct Case {
        float from;
        float to;
        float deceleration;
        float distance;
    };
    const Case cases[] = {
        {12.0f, 0.0f, 1.5f, 48.0f},
        {10.0f, 5.0f, 1.5f, 25.0f},
        {4.5f, 4.5f, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float distance = brakingDistance(c.from, c.to, c.deceleration);
        EXPECT_NEAR(distance, c.distance, 1e-3);
        EXPECT_NEAR(approachSpeed(c.to, distance, c.deceleration), c.from, 1e-3);
    }
    EXPECT_EQ(brakingDistance(3.0f, 5.0f, 1.5f), 0.0f) << "already slow enough";
    EXPECT_EQ(approachSpeed(2.0f, -4.0f, 1.5f), 2.0f) << "past the point";
}

TEST(AutopilotDriving, ThePlanSlowsForTheCornerAndStopsAtTheEnd) {
    // 100 m north, a right angle drawn with points before and after it, 100 m east.
    const Path path({{0, 0}, {0, 100}, {10, 110}, {110, 110}});
    const SpeedPlan plan;
    const float cornerStart = 100.0f;
    const float cornerEnd = path.arcAt(2);
    EXPECT_FLOAT_EQ(plannedSpeed(path, 0.0f, plan), plan.cruise);
    for (float s : {60.0f, 80.0f, 95.0f})
        EXPECT_NEAR(plannedSpeed(path, s, plan),
                    approachSpeed(plan.tightCorner, cornerStart - s, plan.deceleration), 1e-3)
            << s;
    // Held through the corner until past its exit, then free again.
    for (float s : {cornerStart, cornerStart + 7.0f, cornerEnd + plan.cornerExit})
        EXPECT_FLOAT_EQ(plannedSpeed(path, s, plan), plan.tightCorner) << s;
    EXPECT_GT(plannedSpeed(path, cornerEnd + plan.cornerExit + 1.0f, plan), plan.tightCorner);
    // The stop: the braking curve down to nothing at the end.
    const float end = path.length();
    for (float before : {30.0f, 0.2f})
        EXPECT_NEAR(plannedSpeed(path, end - before, plan),
                    approachSpeed(0.0f, before, plan.deceleration), 1e-3)
            << before;
    EXPECT_EQ(plannedSpeed(path, end, plan), 0.0f);
    EXPECT_EQ(plannedSpeed(path, end + 1.0f, plan), 0.0f);
}

TEST(AutopilotDriving, SteerButtonsAreHeldUntilTheWheelsComeRound) {
    struct Case {
        float wish;
        float seen;
        int previous;
        int press;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 0, 1},                         // turn right
        {0.5f, 0.7f, 1, 0},                         // past it: let the wheels come back
        {-0.3f, 0.2f, 0, -1},                       // the other way, through straight
        {0.0f, 0.3f, 1, 0},                         // straighten up by letting go
        {0.5f, 0.52f, 1, 1},                        // close enough: keep what is pressed
        {0.5f, 0.48f, 0, 0},  {1.0f, 0.98f, 0, 1},  // full lock is held
        {0.02f, 0.0f, 1, 0},                        // straight on is let go
    };
    for (const Case& c : cases)
        EXPECT_EQ(steerPress(c.wish, c.seen, c.previous), c.press)
            << "wish " << c.wish << " seen " << c.seen;
}

TEST(AutopilotDriving, PulsesAverageToTheWish) {
    for (float wish : {0.0f, 0.3f, -0.5f, 1.0f, -1.0f, 0.9f}) {
        PulseModulator pulses;
        int sum = 0;
        int opposite = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const int press = pulses.next(wish);
            sum += press;
            if (press != 0 && (press > 0) != (wish > 0)) ++opposite;
        }
        EXPECT_NEAR(sum, wish * 60.0f, 1.0f) << wish;
        EXPECT_EQ(opposite, 0) << "never the other pedal, at " << wish;
    }
}

}  // namespace
}  // namespace busway::autopilot
