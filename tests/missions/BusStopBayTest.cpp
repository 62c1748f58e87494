// What both kinds of bay do alike, run for each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "tests/missions/BusStopTestSupport.h"

namespace busway {
namespace {

// One filling takes a second of game time, so each frame of this length adds a quarter.
constexpr double kQuarter = 0.25;  // exact in binary, so four frames fill the gauge exactly

// Runs each test once per bay class. The base depends on the type parameter, so test bodies have
// to reach its members through this->.
template <class Bay>
class BusStopBayTest : public ::testing::Test {
  protected:
    // The first frame lets the bay start before a test drives anything into it.
    BusStopBayTest() { t.frame(); }
    // The time scale is global; a test that pauses and then fails early would otherwise leave
    // later tests paused.
    ~BusStopBayTest() override { Time::setScale(1.0f); }

    void enter() { test::enterTrigger(t, bay.root, *level.busCollider); }
    void leave() { t.engine().callTriggerHook(bay.root, kHookTriggerExit, *level.busCollider); }
    void quarters(int count) { t.frames(count, kQuarter); }

    test::TestEngine t;
    // Built after t and before bay, because the level makes its objects in the engine and the bay
    // is wired to the level's cameras.
    test::BusStopLevel level{t};
    test::BusStopBay<Bay> bay = test::BusStopBay<Bay>::make(level, "Bay");
};

using BayTypes = ::testing::Types<ParkingPositionScript, FinalPositionScript>;
TYPED_TEST_SUITE(BusStopBayTest, BayTypes);

// Leaving early must throw the progress away: the gauge goes from 0.75 to 0, and the second visit
// needs four full frames again.
TYPED_TEST(BusStopBayTest, DrivingInAndOutStartsAgainFromAnEmptyGauge) {
    this->enter();
    EXPECT_TRUE(this->bay.gauge.object().activeSelf());
    this->quarters(3);
    EXPECT_FLOAT_EQ(this->bay.gauge.fillAmount(), 0.75f);
    this->leave();
    EXPECT_FALSE(this->bay.script.isInParkingPosition);
    EXPECT_EQ(this->bay.gauge.fillAmount(), 0.0f);
    EXPECT_FALSE(this->bay.gauge.object().activeSelf());

    this->enter();
    this->quarters(4);
    EXPECT_EQ(this->bay.gauge.fillAmount(), 1.0f);
    EXPECT_FALSE(this->bay.script.isReadyTostartParking)
        << "the lock waits for a frame seeing it full";
    // The fourth frame fills the gauge and the fifth one sees it full, locks the bay and empties
    // it. Reading the gauge after the fifth frame therefore gives 0, not 1.
    this->quarters(1);
    EXPECT_TRUE(this->bay.script.isReadyTostartParking);
    EXPECT_EQ(this->bay.gauge.fillAmount(), 0.0f);
    EXPECT_TRUE(this->bay.gauge.object().activeSelf()) << "shown empty until the bus leaves";
    this->quarters(2);
    EXPECT_EQ(this->bay.gauge.fillAmount(), 0.0f) << "a locked bay no longer fills";
}

TYPED_TEST(BusStopBayTest, OtherCollidersLeaveTheBayWaiting) {
    BoxCollider& car = test::taggedCollider(this->t, "Traffic", "sitcar");
    test::enterTrigger(this->t, this->bay.root, car);
    // One frame more than the five that lock the bay for the bus, so a wrongly accepted car would
    // show.
    this->quarters(6);
    EXPECT_FALSE(this->bay.script.isInParkingPosition);
    EXPECT_FALSE(this->bay.gauge.object().activeSelf());
    EXPECT_FALSE(this->bay.script.isReadyTostartParking);
}

TYPED_TEST(BusStopBayTest, TheGaugeStandsStillWhilePaused) {
    this->enter();
    this->quarters(2);
    Time::setScale(0.0f);
    // Three seconds of real frames, but no game time passes at scale 0, so the gauge keeps its two
    // quarters.
    this->quarters(12);
    EXPECT_FLOAT_EQ(this->bay.gauge.fillAmount(), 0.5f);
    EXPECT_FALSE(this->bay.script.isReadyTostartParking);
    Time::setScale(1.0f);
    // Filling goes on from 0.5, so two frames are enough to fill it.
    this->quarters(2);
    EXPECT_EQ(this->bay.gauge.fillAmount(), 1.0f);
}

TYPED_TEST(BusStopBayTest, AllFourBusesAreLockedAtTheBayKeepingTheirHeight) {
    // Called directly, without filling the gauge, to look at the lock by itself.
    this->bay.script.ActivateParking();
    const Transform& stop = this->bay.root.transform();
    // Only the first bus is active, yet the inactive ones must be moved too. The bay lies at
    // height 3, so a bus that took over its whole position would fail the height check.
    for (std::size_t i = 0; i < this->level.buses.size(); ++i) {
        SCOPED_TRACE("bus " + std::to_string(i + 1));
        const Transform& bus = this->level.buses[i]->transform();
        EXPECT_NEAR(bus.position().x, stop.position().x, 1e-5f);
        EXPECT_NEAR(bus.position().z, stop.position().z, 1e-5f);
        EXPECT_FLOAT_EQ(bus.position().y, test::BusStopLevel::kBusHeights[i]);
        // The absolute value accepts both signs of a quaternion, as they stand for one rotation.
        EXPECT_NEAR(std::abs(glm::dot(bus.rotation(), stop.rotation())), 1.0f, 1e-5f);
        EXPECT_TRUE(this->level.buses[i]->template get<PhysicsBody>()->isKinematic());
    }
    EXPECT_FALSE(this->level.mainCamera.activeSelf());
    EXPECT_TRUE(this->level.parkingCamera.activeSelf());
    EXPECT_FALSE(this->bay.marker.activeSelf());
    EXPECT_FALSE(this->bay.arrow.activeSelf());
}

TYPED_TEST(BusStopBayTest, AShortBusListIsFilledToFourWhenTheBayStarts) {
    auto second = test::BusStopBay<TypeParam>::make(this->level, "Second");
    // Shortened before the bay's first frame, since the list is completed when the bay starts.
    second.script.Buses.resize(1);
    this->t.frame();
    // Asserted rather than expected: the loop below indexes four entries and must not run on a
    // shorter list.
    ASSERT_EQ(second.script.Buses.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(second.script.Buses[i].get(), this->level.buses[i]);
}

// A counted passenger finishes the stop even before any lock; the other kind of end trigger
// counts for the other kind of bay only.
TYPED_TEST(BusStopBayTest, TheStopFinishesWheneverItsClassCounterIsReached) {
    using Other = std::conditional_t<std::is_same_v<TypeParam, ParkingPositionScript>,
                                     FinalPositionScript, ParkingPositionScript>;
    auto other = test::BusStopBay<Other>::make(this->level, "OtherKind");
    this->t.frame();
    // This passenger reaches the trigger for the other class, so neither this bay nor its counter
    // may change.
    other.walkIntoEnd(this->t);
    this->t.frame();
    EXPECT_FALSE(this->bay.finished());
    EXPECT_EQ(TypeParam::PassengerCount, 0);

    this->bay.walkIntoEnd(this->t);
    EXPECT_EQ(TypeParam::PassengerCount, 1);
    EXPECT_FALSE(this->bay.passenger.activeSelf()) << "a counted passenger is removed";
    this->t.frame();
    EXPECT_TRUE(this->bay.finished());
}

// PassengerCount is static per class. One passenger at the second bay therefore finishes both,
// although nobody walked into the first bay's trigger.
TYPED_TEST(BusStopBayTest, TwoBaysOfOneClassShareTheCounter) {
    auto second = test::BusStopBay<TypeParam>::make(this->level, "Second");
    this->t.frame();
    second.walkIntoEnd(this->t);
    this->t.frame();
    EXPECT_TRUE(this->bay.finished());
    EXPECT_TRUE(second.finished());
}

// Two passengers counted before a frame step still finish the stop.
TYPED_TEST(BusStopBayTest, ACounterPastOneStillFinishesTheStop) {
    // A second bay supplies the second passenger: each bay has just one, which is removed when
    // counted.
    auto second = test::BusStopBay<TypeParam>::make(this->level, "Second");
    this->t.frame();
    this->bay.walkIntoEnd(this->t);
    second.walkIntoEnd(this->t);
    EXPECT_EQ(TypeParam::PassengerCount, 2);
    this->t.frame();
    EXPECT_TRUE(this->bay.finished());
}

}  // namespace
}  // namespace busway
