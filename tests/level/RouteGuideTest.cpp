/*
 * Checks a guide that turns a route's child points and a list of objectives into map segments,
 * road chevrons and a board of sign chevrons. The tests move the bus or switch objectives on and
 * off, run a frame so the guide catches up, then count and measure the active pieces under the
 * guide's object. The active objective is the one the map leads to. Leg n runs from route point n
 * to point n + 1.
 */
#include "level/RouteGuide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// An L of a route: north 100 m, a left turn at (0, 100), then west 100 m; the first stop halfway
// up, the last at the end. Bus 1 of "Cars" is the one driven.
class RouteGuideTest : public ::testing::Test {
  protected:
    // The points are children of the route in the order they are created, so their child indexes 0
    // to 4 are the route's order.
    RouteGuideTest() {
        for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 50), glm::vec3(0, 0, 100),
                                  glm::vec3(-50, 0, 100), glm::vec3(-100, 0, 100)})
            t.create("P", &route).transform().setPosition(p);
        // The originals sit under an inactive parent, apart from the guide's own children where
        // shown() looks.
        templates.setActive(false);
        first.transform().setPosition({0.0f, 0.0f, 50.0f});
        last.transform().setPosition({-100.0f, 0.0f, 100.0f});
        last.setActive(false);
        guide.route = &route;
        guide.objectives = {&first, &last};
        guide.mapSegment = &t.create("Segment", &templates);
        guide.roadChevron = &t.create("RoadChevron", &templates);
        guide.signChevron = &t.create("SignChevron", &templates);
        guide.mapSegment->transform().setLocalScale({5.0f, 0.2f, 1.0f});
        busAt({0.0f, 0.0f, 10.0f});
    }

    void busAt(glm::vec3 p) { bus.transform().setPosition(p); }
    // The shown copies of a template, by its name.
    std::vector<SceneObject*> shown(const std::string& name) {
        std::vector<SceneObject*> pieces;
        for (std::size_t i = 0; i < guideObject.transform().childCount(); ++i) {
            SceneObject& piece = guideObject.transform().child(i).object();
            // A hidden piece can still be a child of the guide, so counting the children alone
            // would include pieces that are not on show.
            if (piece.name() == name && piece.activeInHierarchy()) pieces.push_back(&piece);
        }
        return pieces;
    }

    // Members are built in the order they are declared, so the engine has to come first and each
    // parent before its children.
    test::TestEngine t;
    SceneObject& cars = t.create("Cars");
    SceneObject& bus = t.create("Bus1", &cars);
    SceneObject& route = t.create("Route");
    SceneObject& first = t.create("Bay1");
    SceneObject& last = t.create("FinalStop");
    SceneObject& templates = t.create("Templates");
    SceneObject& guideObject = t.create("Guide");
    RouteGuide& guide = guideObject.addComponent<RouteGuide>();
};

TEST_F(RouteGuideTest, TheMapShowsTheLegsFromTheBusToTheCurrentObjective) {
    t.frame();
    ASSERT_EQ(shown("Segment").size(), 1u) << "up to the first stop";
    const Transform& leg = shown("Segment")[0]->transform();
    // The segment covers the whole leg from z 0 to 50, with its centre at 25, although the bus
    // already stands at z 10.
    EXPECT_NEAR(leg.position().z, 25.0f, 1e-3f);
    EXPECT_NEAR(leg.position().y, guide.mapHeight, 1e-3f);
    // The leg is 50 m long and the template 5 wide, which makes 55.
    EXPECT_NEAR(leg.localScale().z, 55.0f, 1e-3f) << "its length and one width of overlap";
    EXPECT_NEAR(leg.localScale().x, 5.0f, 1e-3f) << "the template's width";

    first.setActive(false);
    last.setActive(true);
    t.frame();
    EXPECT_EQ(shown("Segment").size(), 4u) << "on to the final stop";

    // One metre beside the leg from (-50, 100) to (-100, 100), which is leg 3 and the last one.
    busAt({-60.0f, 0.0f, 101.0f});
    t.frame();
    EXPECT_EQ(shown("Segment").size(), 1u) << "the legs behind the bus are gone";
    EXPECT_EQ(guide.currentLeg(), 3u);
}

TEST_F(RouteGuideTest, ATurnOnTheWayToTheObjectiveGetsChevronsOnTheRoadAndABoard) {
    first.setActive(false);
    last.setActive(true);
    t.frame();
    // Two on the approach and one at the turn's point; three on the board.
    ASSERT_EQ(shown("RoadChevron").size(), 3u);
    ASSERT_EQ(shown("SignChevron").size(), 3u);
    for (SceneObject* chevron : shown("RoadChevron")) {
        EXPECT_NEAR(chevron->transform().position().y, 0.02f, 1e-3f) << "on the road";
        EXPECT_NEAR(chevron->transform().position().x, 0.0f, 1e-3f);
    }
    // The first chevron lies 16 m before the turn's point at z 100.
    EXPECT_NEAR(shown("RoadChevron")[0]->transform().position().z, 84.0f, 1e-3f);
    // Halfway between north (+Z) and west (-X), so x is minus the sine of 45 degrees.
    const glm::vec3 atTurn = shown("RoadChevron")[2]->transform().forward();
    EXPECT_NEAR(atTurn.x, -0.7071f, 1e-3f) << "through the turn, half way round";
    for (SceneObject* chevron : shown("SignChevron")) {
        const Transform& board = chevron->transform();
        // Nine metres past the turn's point, straight on along the approach.
        EXPECT_NEAR(board.position().z, 109.0f, 1e-3f) << "across the junction";
        EXPECT_GT(board.position().y, 2.0f) << "above the road";
        EXPECT_NEAR(board.forward().x, -1.0f, 1e-3f) << "pointing left, the way the route turns";
        // The chevron's up axis is the normal of its face here, so -Z looks back at a bus that
        // comes north.
        EXPECT_NEAR(board.up().z, -1.0f, 1e-3f) << "its face towards the driver";
    }

    busAt({-70.0f, 0.0f, 100.0f});
    t.frame();
    EXPECT_TRUE(shown("RoadChevron").empty()) << "a turn behind the bus hides";
    EXPECT_TRUE(shown("SignChevron").empty());
}

TEST_F(RouteGuideTest, ATurnBeyondTheObjectiveAndAGentleBendShowNothing) {
    t.frame();
    EXPECT_TRUE(shown("SignChevron").empty()) << "the turn lies past the first stop";

    // From (0, 100) to (-40, 115) the heading is about 69 degrees off north; the next leg bends by
    // only some 4 degrees more.
    route.transform().child(3).setPosition({-40.0f, 0.0f, 115.0f});  // a turn of some 70 degrees
    route.transform().child(4).setPosition({-90.0f, 0.0f, 130.0f});
    RouteGuide& bent = t.create("Bent").addComponent<RouteGuide>();
    bent.route = &route;
    // No segment or road template is given, so a child count of 0 speaks for the board alone.
    bent.signChevron = guide.signChevron;
    bent.turnDegrees = 100.0f;  // gentler than asked for
    t.frame();
    EXPECT_EQ(bent.object().transform().childCount(), 0u);
}

// A tour whose later legs come back beside an earlier stop: the stop stays where the route first
// reaches it, and the final stop where the route reaches it after that.
TEST_F(RouteGuideTest, EachObjectiveIsFoundAlongTheRouteAfterThePreviousOne) {
    route.transform().child(3).setPosition({-30.0f, 0.0f, 100.0f});
    // Point 4 is now some 30 m from the first stop, while point 1 lies right on it.
    route.transform().child(4).setPosition({-30.0f, 0.0f, 52.0f});  // back beside the first stop
    last.transform().setPosition({-30.0f, 0.0f, 52.0f});
    t.frame();
    EXPECT_EQ(guide.objectivePoint(), 1u);
    EXPECT_EQ(shown("Segment").size(), 1u) << "up to the first stop";

    busAt({-10.0f, 0.0f, 100.0f});  // past the stop, round the turn
    t.frame();
    EXPECT_EQ(guide.currentLeg(), 2u);
    EXPECT_TRUE(shown("Segment").empty())
        << "the stop lies behind the bus: the map leads nowhere past it";
    // The corner at point 3 is still ahead of the bus, but it lies beyond the current objective.
    EXPECT_TRUE(shown("SignChevron").empty());

    first.setActive(false);
    last.setActive(true);
    t.frame();
    EXPECT_EQ(guide.objectivePoint(), 4u);
    // The bus is on leg 2 and the objective at point 4, which leaves legs 2 and 3.
    EXPECT_EQ(shown("Segment").size(), 2u) << "on to the final stop";
}

TEST_F(RouteGuideTest, TheRescuePoseIsOnTheLegTheBusIsOnFacingAlongIt) {
    // Eight metres to the side of leg 2, which runs west along z 100, so the nearest point on it
    // keeps x at -30.
    busAt({-30.0f, 0.0f, 108.0f});
    t.frame();
    const auto pose = guide.rescuePose(bus.transform().position());
    ASSERT_TRUE(pose);
    EXPECT_NEAR(glm::distance(pose->position, glm::vec3(-30.0f, 0.0f, 100.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR((pose->rotation * glm::vec3(0, 0, 1)).x, -1.0f, 1e-4f);

    busAt({12.0f, 0.0f, -20.0f});  // behind the start: the first point
    // A new guide that has not followed the bus along the later legs. The nearest point on the
    // first leg's line would be z -20, so the result has to be held at the leg's start.
    RouteGuide& fresh = t.create("Fresh").addComponent<RouteGuide>();
    fresh.route = &route;
    t.frame();
    EXPECT_NEAR(
        glm::distance(fresh.rescuePose(bus.transform().position())->position, glm::vec3(0.0f)),
        0.0f, 1e-3f);
}

}  // namespace
}  // namespace busway
