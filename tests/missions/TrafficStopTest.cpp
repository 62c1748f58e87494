/*
 * Follows a police traffic stop from the bus meeting a car to the ticket being closed, and checks
 * the stop zones and the blinking lights beside it. When the bus's cabin enters a car's trigger,
 * the car halts, is recorded in the static TrafficStop::TrafficCar and brings up a stop button
 * that all cars share. Pressing the button acts on the recorded car, opens its pull-over path and
 * lets the driver out on foot. The ticket zone then takes over on the walker. Because the record
 * is static, it outlives a single test and the fixture clears it.
 */
#include "missions/TrafficStop.h"

#include <gtest/gtest.h>

#include "level/wheelrotation.h"
#include "missions/ChallanPositionScript.h"
#include "missions/LensFlayerHandlerScript.h"
#include "missions/carsstop.h"
#include "platform/anim/Animator.h"
#include "platform/anim/WaypointMover.h"
#include "platform/core/Log.h"
#include "platform/render/LensFlare.h"
#include "tests/missions/WalkingTestSupport.h"

namespace busway {
namespace {

// Traffic cars as a police level has them, each with its mover, wheel spin, pull-over path and
// stop-car script, around the walking level; a stop zone and the ticket zone on the walker.
class TrafficStopTest : public test::WalkingTest {
  protected:
    // Plain pointers to objects and components that the scene owns; they are valid as long as the
    // test's scene is.
    struct Car {
        SceneObject* root;
        TrafficStop* stop;
        WaypointMover* mover;
        wheelrotation* wheels;
        SceneObject* pullOver;
        BoxCollider* body;
    };

    // The scene objects and the ticket script come from member initialisers, so they exist by the
    // time this body wires them together.
    TrafficStopTest() {
        stopButton.setActive(false);
        buttonImage = &stopButton.addComponent<Image>();
        for (int i = 0; i < 3; ++i)
            cars_.push_back(car("Car" + std::to_string(i + 1)));
        ticketDialog.setActive(false);
        passenger.setActive(false);
        passenger.addComponent<Animator>().setEnabled(false);
        ticket.challandialouge = &ticketDialog;
        ticket.passengercharacter = &passenger;
        // The ticket shares the first car's pull-over path, which is why closing the dialog is
        // checked against that car.
        ticket.parkingpath = cars_[0].pullOver;
        // Static state: without clearing it, a test would start with whatever car an earlier test
        // recorded.
        TrafficStop::TrafficCar = {};
        t.frame();
    }

    Car car(const std::string& name) {
        SceneObject& root = t.create(name);
        root.setTag("trafficstop");
        auto& body = root.addComponent<BoxCollider>();
        auto& mover = root.addComponent<WaypointMover>();
        auto& spin = root.addComponent<wheelrotation>();
        // Gives each of the four wheel references an object of its own.
        for (Ref<SceneObject>* wheel : {&spin.wheelFR, &spin.wheelFL, &spin.wheelRR, &spin.wheelRL})
            *wheel = &t.create("Wheel", &root);
        SceneObject& paths = t.create("parking pathParent", &root);
        SceneObject& pullOver = t.create("PullOver", &paths);
        pullOver.setActive(false);
        auto& stop = root.addComponent<TrafficStop>();
        // Every car gets the same button and image, so what one car does to them is visible
        // through all the others.
        stop.stopcarButton = &stopButton;
        stop.stopcarbuttonimage = buttonImage;
        stop.parkingpath = &pullOver;
        return {&root, &stop, &mover, &spin, &pullOver, &body};
    }
    // The cabin belongs to the first bus and carries the "sitcar" tag; the hook is called on the
    // car, with the cabin as the other collider.
    void busComes(const Car& c) { trigger(*c.root, kHookTriggerEnter, *cabin); }
    void busGoes(const Car& c) { trigger(*c.root, kHookTriggerExit, *cabin); }

    SceneObject& stopButton = t.create("StopCarButton");
    Image* buttonImage = nullptr;
    std::vector<Car> cars_;
    SceneObject& ticketDialog = t.create("TicketDialog");
    SceneObject& passenger = t.create("Passenger");
    ChallanPositionScript& ticket = walker.addComponent<ChallanPositionScript>();
};

TEST_F(TrafficStopTest, TheStopButtonStopsTheCarThatWaitedLast) {
    busComes(cars_[0]);
    busComes(cars_[1]);
    EXPECT_TRUE(cars_[0].mover->isPaused() && cars_[1].mover->isPaused());
    EXPECT_TRUE(stopButton.activeSelf());
    EXPECT_EQ(TrafficStop::TrafficCar.get(), cars_[1].root);
    EXPECT_FALSE(cars_[1].wheels->enabled());
    EXPECT_TRUE(Log::contains("traffice is stop by car"));

    busGoes(cars_[0]);
    EXPECT_FALSE(cars_[0].mover->isPaused()) << "the car left behind drives on";
    EXPECT_TRUE(cars_[0].wheels->enabled());
    // Car 2 is met again so that it is the recorded car whatever car 1's departure did to the
    // shared button and record.
    busComes(cars_[1]);

    // Any car's button stops the recorded one.
    cars_[2].stop->StopCarClicked();
    EXPECT_TRUE(cars_[1].pullOver->activeSelf());
    EXPECT_FALSE(cars_[0].pullOver->activeSelf() || cars_[2].pullOver->activeSelf());
    EXPECT_TRUE(cars_[1].mover->isPaused());
    EXPECT_FALSE(stopButton.activeSelf() || buttonImage->enabled());
    EXPECT_TRUE(walker.activeSelf() && busesKinematic(true)) << "the driver gets out";
    EXPECT_TRUE(Log::contains("Working"));
}

// Leaving undoes the stop: the car drives on and its path is put away. The image is switched back
// on although the button itself stays hidden, so the button is complete the next time it is shown.
TEST_F(TrafficStopTest, DrivingAwayFromAStoppedCarSendsItOnAndPutsItsGuidanceAway) {
    busComes(cars_[0]);
    cars_[0].stop->StopCarClicked();
    busGoes(cars_[0]);
    EXPECT_FALSE(cars_[0].mover->isPaused());
    EXPECT_FALSE(stopButton.activeSelf() || cars_[0].pullOver->activeSelf());
    EXPECT_TRUE(buttonImage->enabled());
    EXPECT_TRUE(cars_[0].wheels->enabled());
}

// The zone has two effects of different reach. Pausing touches just the car that entered, while
// the wheels are stopped through the cars that have met the bus, even after it left them. So car
// 1, which stands in the zone but never met the bus, keeps its wheels turning.
TEST_F(TrafficStopTest, AStopZoneHoldsItsCarAndStillsTheWheelsOfEveryCarThatMetThePlayer) {
    SceneObject& zoneObject = t.create("StopZone");
    zoneObject.addComponent<carsstop>();
    t.frame();
    busComes(cars_[1]);
    busGoes(cars_[1]);  // car 2 has met the bus and drives on elsewhere
    trigger(zoneObject, kHookTriggerEnter, *cars_[0].body);
    EXPECT_TRUE(cars_[0].mover->isPaused());
    EXPECT_FALSE(cars_[1].mover->isPaused()) << "only the car in the zone waits";
    EXPECT_FALSE(cars_[1].wheels->enabled()) << "but every known car's wheels stop";
    EXPECT_TRUE(cars_[0].wheels->enabled() && cars_[2].wheels->enabled())
        << "cars that never met the bus are not known";
    EXPECT_TRUE(Log::contains("cars stop") && Log::contains("traffic stop"));

    BoxCollider& bus = *cabin;
    trigger(zoneObject, kHookTriggerEnter, bus);
    EXPECT_FALSE(cars_[1].wheels->enabled()) << "nothing else counts";

    trigger(zoneObject, kHookTriggerExit, *cars_[0].body);
    EXPECT_FALSE(cars_[0].mover->isPaused());
    EXPECT_TRUE(cars_[1].wheels->enabled());
}

TEST_F(TrafficStopTest, TheTicketZoneStopsTheWalkerAndOpensTheTicketOnce) {
    // Puts the driver on foot first, since the zone reacts to the walker.
    exit.ExitCarClicked();
    t.frame();
    BoxCollider& zone = test::taggedCollider(t, "Ticket", "challan");
    // Stands for a stick still pushed forward. The zone has to store 0 or the walker would go on
    // moving after the joystick is hidden.
    t.store().setFloat(keys::JoyStickValY, 0.8f);
    trigger(walker, kHookTriggerEnter, zone);
    EXPECT_TRUE(ticketDialog.activeSelf());
    EXPECT_FALSE(joystick.activeSelf());
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(t.store().getFloat(keys::JoyStickValY, -1.0f), 0.0f);
    EXPECT_TRUE(Log::contains("joystick false"));

    // Both values are put back by hand so that a second handling of the entry would show up as a
    // change.
    joystick.setActive(true);
    t.store().setFloat(keys::JoyStickValY, 0.8f);
    trigger(walker, kHookTriggerEnter, zone);
    EXPECT_TRUE(joystick.activeSelf()) << "a second entry while the dialog is open does nothing";
    EXPECT_EQ(t.store().getFloat(keys::JoyStickValY), 0.8f);

    ticket.DialougeBoxFalse();
    EXPECT_FALSE(ticketDialog.activeSelf() || cars_[0].pullOver->activeSelf());
    EXPECT_TRUE(passenger.activeSelf() && passenger.get<Animator>()->enabled());
}

TEST_F(TrafficStopTest, PoliceLightsBlinkBlueThenRedOnceASecondAndHoldWhileFrozen) {
    SceneObject& police = t.create("PoliceCar");
    auto& blue = t.create("Blue", &police).addComponent<LensFlare>();
    auto& red = t.create("Red", &police).addComponent<LensFlare>();
    blue.setEnabled(false);
    red.setEnabled(false);
    auto& lights = police.addComponent<LensFlayerHandlerScript>();
    lights.car1BL = &blue;
    lights.car1RL = &red;
    // Whole steps of 0.05 s: which light shows in each twentieth of the cycle.
    const std::string expected = "BB..BB....RR..RR....BB";
    // One letter per frame. Twenty frames of 0.05 s make a cycle of 1 s: blue blinks twice in the
    // first half and red twice in the second, and the last two letters already belong to the next
    // cycle.
    std::string seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        t.frame(0.05);
        seen += blue.enabled() ? 'B' : red.enabled() ? 'R' : '.';
    }
    EXPECT_EQ(seen, expected);
    controller().PauseButton();
    // The recording ends on a lit blue light, so the pause falls inside a blink and has to keep
    // that light on.
    const bool blueOn = blue.enabled();
    t.frames(40, 0.05);
    EXPECT_EQ(blue.enabled(), blueOn);
    EXPECT_FALSE(red.enabled());
}

}  // namespace
}  // namespace busway
