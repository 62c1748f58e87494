/*
 * Follows a passenger from a locked bay to the next objective. The door button starts the walk,
 * reaching the end removes the bay, frees the buses and activates the second bay. Both bays use
 * one static passenger count, so the tests also watch that a passenger counted in the first does
 * not finish the second.
 */
#include "missions/ParkingPositionScript.h"

#include <gtest/gtest.h>

#include "tests/missions/BusStopTestSupport.h"

namespace busway {
namespace {

constexpr double kQuarter = 0.25;

// A locked first bay whose next objective is a second, inactive bay of the same kind.
class ParkingPositionScriptTest : public ::testing::Test {
  protected:
    using Stop = test::BusStopBay<ParkingPositionScript>;

    // The waypoint lies 10 units ahead of the passenger, so the walk has somewhere to go. The next
    // bay is linked before the first frame, and the lock comes after it.
    ParkingPositionScriptTest() {
        SceneObject& waypoint = t.create("Kerb");
        waypoint.transform().setPosition(first.passenger.transform().position() +
                                         glm::vec3(0.0f, 0.0f, 10.0f));
        first.passenger.get<WaypointMover>()->waypoints = {&waypoint};
        first.script.FinalPosition = &second.root;
        t.frame();
        first.script.ActivateParking();
    }

    test::TestEngine t;
    test::BusStopLevel level{t};
    // Both bays are made from the level, and the level from the engine, so these members must keep
    // this order.
    Stop first = Stop::make(level, "Bay1");
    Stop second = Stop::make(level, "Bay2", false);
};

TEST_F(ParkingPositionScriptTest, TheDoorButtonSendsOnePassengerAndASecondPressChangesNothing) {
    ASSERT_TRUE(first.door->activeSelf());
    EXPECT_FALSE(first.walking());
    const glm::vec3 start = first.passenger.transform().position();
    first.script.DoorOpenButtonClicked();
    EXPECT_TRUE(first.walking());
    EXPECT_FALSE(first.door->activeSelf());
    t.frames(4, kQuarter);
    const glm::vec3 underway = first.passenger.transform().position();
    ASSERT_NE(underway, start) << "the passenger sets off";

    // No frame runs between the two readings of the position, so any difference would come from
    // the press itself.
    first.script.DoorOpenButtonClicked();
    EXPECT_TRUE(first.walking());
    EXPECT_FALSE(first.door->activeSelf());
    EXPECT_EQ(first.passenger.transform().position(), underway) << "the walk goes on, not over";
    EXPECT_EQ(ParkingPositionScript::PassengerCount, 0);
    EXPECT_FALSE(first.finished());
}

TEST_F(ParkingPositionScriptTest, ABoardedPassengerReleasesTheBusesAndHandsOverToTheNextBay) {
    first.script.DoorOpenButtonClicked();
    first.walkIntoEnd(t);
    t.frame();

    // The script is gone from here on, so the remaining checks use the level, the gauge and the
    // second bay.
    EXPECT_FALSE(first.live) << "the finished bay removes itself";
    EXPECT_TRUE(level.mainCamera.activeSelf());
    EXPECT_FALSE(level.parkingCamera.activeSelf());
    EXPECT_FALSE(first.gauge.object().activeSelf());
    for (SceneObject* bus : level.buses)
        EXPECT_FALSE(bus->get<PhysicsBody>()->isKinematic()) << bus->name();
    EXPECT_TRUE(second.root.activeSelf());

    // The next bay's start resets the shared counter, so the passenger counted here does not
    // finish it too.
    t.frame();
    EXPECT_EQ(ParkingPositionScript::PassengerCount, 0);
    // A further frame gives the second bay a chance to act on a leftover count of one.
    t.frame();
    EXPECT_FALSE(second.finished());
    EXPECT_FALSE(second.script.isReadyTostartParking);
}

}  // namespace
}  // namespace busway
