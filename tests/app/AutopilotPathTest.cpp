#include <gtest/gtest.h>

#include "app/AutopilotPath.h"

namespace busway::autopilot {
namespace {

// An L: north up the x = 0 road, right at the corner, east along z = 70.
const std::vector<Ground> kRoute{{0, 10}, {0, 35}, {0, 58}, {12, 70}, {30, 70}, {55, 70}};

TEST(AutopilotPath, FirstPointAheadSkipsThoseBehindTheBus) {
    struct Case {
        Ground bus;
        Ground heading;
        int expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 1}, 0},    // at the start, facing up the road
        {{0, 20}, {0, 1}, 1},   // P01 is nearer but behind
        {{0, 60}, {1, 0}, 3},   // in the corner, turned east
        {{60, 70}, {1, 0}, 5},  // past the end: nothing ahead, the nearest
        {{0, 20}, {0, -1}, 0},  // facing back down the road
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstPointAhead(kRoute, c.bus, c.heading), c.expected)
            << "bus at " << c.bus.x << ", " << c.bus.y;
    EXPECT_EQ(firstPointAhead({}, {0, 0}, {0, 1}), -1);
}

TEST(AutopilotPath, TheWayRunsFromTheBusAlongTheRouteToTheTarget) {
    int first = -2;
    const Path path = Path::toTarget(kRoute, {0, 20}, {0, 1}, {31, 71}, &first);
    EXPECT_EQ(first, 1);
    const std::vector<Ground> expected{{0, 20}, {0, 35}, {0, 58}, {12, 70}, {30, 70}, {31, 71}};
    EXPECT_EQ(path.points(), expected);
    EXPECT_NEAR(path.length(), 15 + 23 + std::sqrt(288.0f) + 18 + std::sqrt(2.0f), 1e-3);

    // A target on the route adds no second point where its route point stands.
    EXPECT_EQ(Path::toTarget(kRoute, {0, 0}, {0, 1}, {55, 70}).points().back(), Ground(55, 70));
    EXPECT_EQ(Path::toTarget(kRoute, {0, 0}, {0, 1}, {55, 70}).points().size(), kRoute.size() + 1);
    // No route: straight at it.
    EXPECT_EQ(Path::toTarget({}, {0, 0}, {0, 1}, {5, 5}).points().size(), 2u);
}

TEST(AutopilotPath, TheBusPlaceOnAPathThatDoublesBackMovesOnInOrder) {
    // Up the x = 0 side, across, and back down the x = 4 side, driven 0.3 m left of the line:
    // near the start the return leg is nearer than the way up.
    const Path path({{0, 0}, {0, 20}, {4, 20}, {4, 0}});
    float progress = 0.0f;
    for (float s = 0.5f; s < path.length(); s += 0.5f) {
        const Ground on = path.pointAt(s);
        const Ground ahead = path.pointAt(s + 0.01f);
        const Ground left = -rightOf(glm::normalize(ahead - on));
        ASSERT_NEAR(path.advance(on + left * 0.3f, progress, 10.0f), s, 0.31f) << "at " << s;
    }
    // Pushed back, the place stays where it was.
    EXPECT_NEAR(path.advance({0, 1}, progress, 10.0f), 43.5f, 0.31f);
}

TEST(AutopilotPath, PointsAlongThePathCarryOnStraightPastItsEnd) {
    const Path path({{0, 0}, {0, 10}, {10, 10}});
    EXPECT_EQ(path.pointAt(5), Ground(0, 5));
    EXPECT_EQ(path.pointAt(15), Ground(5, 10));
    EXPECT_EQ(path.pointAt(26), Ground(16, 10));
    EXPECT_EQ(path.pointAt(-3), Ground(0, 0));
}

TEST(AutopilotPath, CornersGatherThePointsDrawnAroundOneTurn) {
    const Path l(kRoute);
    EXPECT_NEAR(l.turnAt(2), 45, 1e-3);
    EXPECT_EQ(l.turnAt(0), 0);
    const std::vector<Corner> one = cornersOf(l, 5, 20);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].turn, 90, 1e-3);
    EXPECT_NEAR(one[0].start, 48, 1e-3);
    EXPECT_NEAR(one[0].end, 48 + std::sqrt(288.0f), 1e-3);

    // Two right angles 50 m apart are two corners; a 3-degree bend is none.
    const Path zigzag({{0, 0}, {0, 50}, {50, 50}, {50, 100}, {51, 119}});
    const std::vector<Corner> two = cornersOf(zigzag, 5, 20);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0].turn, 90, 1e-3);
    EXPECT_NEAR(two[1].start, 100, 1e-3);
}

}  // namespace
}  // namespace busway::autopilot
