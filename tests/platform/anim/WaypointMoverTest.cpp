/*
 * Walks an object along two waypoints and checks its position, target index and arrivals after a
 * known time. The fixture hands out the mover disabled; a test adjusts it, enables it and steps
 * the engine, so distances follow from speed times time. The walker starts at the origin, which is
 * not a waypoint, so the path is 20 m: 10 m to the first waypoint and 10 m to the second, or 4 s
 * at 5 m/s.
 */
#include "platform/anim/WaypointMover.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

class WaypointMoverTest : public ::testing::Test {
  protected:
    // A disabled mover at the origin on a path (0,0,10) -> (10,0,10), at 5 m/s.
    WaypointMover& mover(bool loop = false) {
        SceneObject& path = t.create("Path");
        for (glm::vec3 p : {glm::vec3(0, 0, 10), glm::vec3(10, 0, 10)}) {
            SceneObject& point = t.create("Point", &path);
            point.transform().setPosition(p);
        }
        SceneObject& walker = t.create("Passenger");
        auto& m = walker.addComponent<WaypointMover>();
        // Kept off until the test enables it, so that settings such as faceDirection or a
        // destroyed waypoint are in place before it sets out.
        m.setEnabled(false);
        for (std::size_t i = 0; i < 2; ++i)
            m.waypoints.emplace_back(&path.transform().child(i).object());
        m.speed = 5.0f;
        m.loop = loop;
        m.onArrived.addListener([this] { ++arrivals; });
        return m;
    }
    glm::vec3 position(const WaypointMover& m) { return m.object().transform().position(); }

    test::TestEngine t;
    int arrivals = 0;
};

TEST_F(WaypointMoverTest, ItTravelsThePathAtItsSpeedAndArrivesOnce) {
    WaypointMover& m = mover();
    t.run(1.0);
    EXPECT_EQ(position(m), glm::vec3(0.0f)) << "disabled, it waits";

    m.setEnabled(true);
    // 60 frames make one second, hence 5 m.
    t.frames(60);
    EXPECT_NEAR(position(m).z, 5.0f, 1e-3f);
    t.frames(90);  // 2.5 s: 10 m along the first leg, 2.5 m along the second
    EXPECT_NEAR(position(m).x, 2.5f, 1e-3f);
    EXPECT_NEAR(position(m).z, 10.0f, 1e-4f);
    EXPECT_EQ(m.targetIndex(), 1u);
    EXPECT_FALSE(m.hasArrived());

    // 4.5 s in total, past the 4 s the path takes, so the mover ends exactly on the last waypoint
    // without overshooting.
    t.run(2.0);
    EXPECT_EQ(position(m), glm::vec3(10, 0, 10));
    EXPECT_TRUE(m.hasArrived());
    EXPECT_EQ(arrivals, 1);
}

TEST_F(WaypointMoverTest, PausedItHoldsAndResumedItGoesOn) {
    WaypointMover& m = mover();
    m.setEnabled(true);
    t.run(1.0);
    m.pause();
    const glm::vec3 held = position(m);
    t.run(1.0);
    EXPECT_TRUE(m.isPaused());
    EXPECT_EQ(position(m), held);
    m.resume();
    // 30 frames are 0.5 s, or 2.5 m. The paused second adds nothing to it.
    t.frames(30);
    EXPECT_NEAR(position(m).z, held.z + 2.5f, 1e-3f);
}

TEST_F(WaypointMoverTest, ItStandsStillAtTimeScaleZero) {
    WaypointMover& m = mover();
    m.setEnabled(true);
    t.run(0.5);
    Time::setScale(0.0f);
    t.frame();
    const glm::vec3 held = position(m);
    t.run(1.0);
    EXPECT_EQ(position(m), held);
    // The scale is static and would otherwise stay at zero after this test.
    Time::setScale(1.0f);
}

TEST_F(WaypointMoverTest, ReEnabledAfterArrivingItSetsOffAgainFromWhereItStands) {
    WaypointMover& m = mover();
    m.setEnabled(true);
    t.run(5.0);
    ASSERT_TRUE(m.hasArrived());
    // Turning it off and on clears the arrival and aims at waypoint 0 again, but does not move the
    // object. From x = 10 one second leads back to x = 5; the first waypoint and the second are
    // then 3 s of travel away, within the 5 s below.
    m.setEnabled(false);
    m.setEnabled(true);
    EXPECT_FALSE(m.hasArrived());
    EXPECT_EQ(m.targetIndex(), 0u);
    t.frames(60);
    EXPECT_NEAR(position(m).x, 5.0f, 1e-3f) << "back towards the first waypoint";
    t.run(5.0);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(WaypointMoverTest, LoopingItHeadsBackToTheFirstWaypointAndNeverArrives) {
    WaypointMover& m = mover(true);
    m.setEnabled(true);
    t.run(4.4);  // 22 m: past the last waypoint and 2 m back towards the first
    EXPECT_EQ(m.targetIndex(), 0u);
    EXPECT_NEAR(position(m).x, 8.0f, 1e-3f);
    EXPECT_NEAR(position(m).z, 10.0f, 1e-4f);
    t.run(20.0);
    EXPECT_FALSE(m.hasArrived());
    EXPECT_EQ(arrivals, 0);
}

TEST_F(WaypointMoverTest, FacingTheWayItTravels) {
    WaypointMover& m = mover();
    m.faceDirection = true;
    m.setEnabled(true);
    t.frame();
    // The dot product of two unit vectors is 1 when they point the same way: +z on the first leg,
    // and +x after 2.5 s on the second.
    EXPECT_NEAR(glm::dot(m.object().transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    t.run(2.5);
    EXPECT_NEAR(glm::dot(m.object().transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
}

TEST_F(WaypointMoverTest, AMissingWaypointIsSkippedWithOneLogLine) {
    WaypointMover& m = mover();
    t.engine().destroy(*m.waypoints[0]);
    t.frame();
    m.setEnabled(true);
    // Checked before another frame runs, so the missing waypoint is reported on enabling and not
    // when the mover would head for it.
    EXPECT_EQ(Log::errorCount(), 1u);
    // With the first waypoint gone the way is a straight line from the origin, about 14.14 m,
    // which takes some 2.83 s at 5 m/s.
    t.run(3.0);
    EXPECT_EQ(position(m), glm::vec3(10, 0, 10));
}

}  // namespace
}  // namespace busway
