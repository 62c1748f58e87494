/*
 * Pins down the rules for contact callbacks: who hears an enter, stay, exit or collision, in which
 * order, and what happens when a body or collider changes while a pair is open. One fixture starts
 * with a bus already parked in a trigger; another spreads a bus's colliders over child objects, to
 * show that a call reaches both the collider's object and the body's. Probes write down what they
 * hear as letters, so many checks depend on the exact number of steps run.
 */
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace busway::test {
namespace {

// A 1 t "bus" resting on the ground inside a bay trigger.
class BusInBay : public PhysicsTest {
  protected:
    // The members below are initialised before this body runs, in the order they are declared:
    // each probe or body needs its object made first. The probes are thus in place before the
    // first frame and catch the first enter and the landing.
    BusInBay() {
        ground();
        box(bay, {6, 4, 8}, true);
        busBody.setMass(1000.0f);
        box(bus, {2, 1, 4});
        // The bus starts with its underside 0.1 m up, so it drops, lands once and is at rest when
        // the test begins.
        t.run(1.0);
    }

    SceneObject& bay = object("Bay", {0, 2, 0});
    ContactProbe& bayHears = probe(bay);
    SceneObject& bus = object("Bus", {0, 0.6f, 0});
    PhysicsBody& busBody = bus.addComponent<PhysicsBody>();
    ContactProbe& busHears = probe(bus);
};

struct Locker : Script {
    BUSWAY_COMPONENT(Locker)
    bool toggle = false;
    // With `toggle` off this sets a flag that is already set from the second step on; with it on,
    // the bus is kinematic in every other step.
    void onPhysicsStep() override {
        auto* b = object().get<PhysicsBody>();
        b->setKinematic(toggle ? !b->isKinematic() : true);
    }
};

struct LockCase {
    const char* name;
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
    bool toggle;
};

class KinematicInBay : public BusInBay, public ::testing::WithParamInterface<LockCase> {};

// A bay that makes the parked bus kinematic every step sees it stay: switching (or setting the
// flag it already has) keeps its pairs, the ground contact included.
TEST_P(KinematicInBay, ItStaysWithNoNewEnterAndNoExit) {
    ASSERT_EQ(bayHears.count('E'), 1);
    ASSERT_EQ(busHears.count('C'), 1) << "landed on the ground once";
    // Drops the first enter, the landing and the stays so far, so the counts below cover just the
    // locked time.
    bayHears.heard.clear();
    busHears.heard.clear();
    bus.addComponent<Locker>().toggle = GetParam().toggle;

    t.run(2.0);
    EXPECT_EQ(bayHears.count('E'), 0);
    EXPECT_EQ(bayHears.count('X'), 0);
    // 2 s at 0.02 s per step is 100 steps. The equal strings on the next line also rule out a
    // second 'C' on the bus's side.
    EXPECT_EQ(bayHears.count('S'), 100) << "one stay per step";
    EXPECT_EQ(busHears.kinds(), bayHears.kinds());
    EXPECT_NEAR(bus.transform().position().y, 0.5f, 0.02f) << "still standing on the ground";
}

INSTANTIATE_TEST_SUITE_P(Locks, KinematicInBay,
                         ::testing::Values(LockCase{"MadeKinematicEveryStep", false},
                                           LockCase{"SwitchedEveryStep", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(SceneObject& bay, SceneObject& bus)> leave;
};

class LeavingQuietly : public BusInBay, public ::testing::WithParamInterface<LeaveCase> {};

// Disabling a collider or deactivating (or destroying) its object removes its pairs without an
// exit call on either side.
TEST_P(LeavingQuietly, NoExitIsCalled) {
    ASSERT_EQ(bayHears.count('E'), 1);
    // One of the cases destroys the bus and its probe with it. The Ref then tests false, where the
    // plain reference `busHears` would be left dangling.
    const Ref<ContactProbe> busSide(&busHears);
    GetParam().leave(bay, bus);
    t.run(0.5);
    EXPECT_EQ(bayHears.count('X'), 0);
    if (busSide) {
        EXPECT_EQ(busSide->count('X'), 0);
    }
    // Comparing the whole record catches a late stay or enter as well as an exit.
    const std::string before = bayHears.kinds();
    t.run(0.5);
    EXPECT_EQ(bayHears.kinds(), before) << "and nothing more is heard";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingQuietly,
    ::testing::Values(
        LeaveCase{
            "TriggerDisabled",
            [](SceneObject& bay, SceneObject&) { bay.get<BoxCollider>()->setEnabled(false); }},
        LeaveCase{
            "BusColliderDisabled",
            [](SceneObject&, SceneObject& bus) { bus.get<BoxCollider>()->setEnabled(false); }},
        LeaveCase{"BusDeactivated", [](SceneObject&, SceneObject& bus) { bus.setActive(false); }},
        LeaveCase{"BayDeactivated", [](SceneObject& bay, SceneObject&) { bay.setActive(false); }},
        LeaveCase{"BusDestroyed",
                  [](SceneObject&, SceneObject& bus) { Engine::current().destroy(bus); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusInBay, ATriggerEnabledAgainEntersAgain) {
    BoxCollider& trigger = *bay.get<BoxCollider>();
    trigger.setEnabled(false);
    t.frames(5);
    bayHears.heard.clear();
    trigger.setEnabled(true);
    t.frames(3, Time::kFixedDelta);
    // One step per frame: the enter comes first, then two stays. The bus has stood still inside
    // the bay, so enabling the trigger is enough to cause an enter.
    EXPECT_EQ(bayHears.kinds(), "ESS");
}

// A bus whose colliders sit on child objects: each side hears of the other collider, and the
// bus's own object hears what its colliders hear.
class Routing : public PhysicsTest {
  protected:
    Routing() {
        world().setGravity(glm::vec3(0.0f));
        body(bus, 1000.0f);
        // Added after the member initialisers have made the other boxes, so the colliders are
        // registered as zone, shell, sensor. The check on the order of pairs rests on this.
        box(sensor, {3, 3, 6}, true);
    }

    // Registered first, so its pairs come first.
    SceneObject& zone = object("Zone", {0, 0, 10});
    BoxCollider& zoneCollider = box(zone, {4, 4, 4}, true);
    ContactProbe& zoneHears = probe(zone);
    SceneObject& bus = object("Bus", glm::vec3(0.0f));
    ContactProbe& busHears = probe(bus);
    SceneObject& shell = object("Shell", {0, 0, 0.5f}, &bus);
    BoxCollider& shellCollider = box(shell, {2, 2, 4});
    ContactProbe& shellHears = probe(shell);
    SceneObject& sensor = object("Sensor", glm::vec3(0.0f), &bus);
    ContactProbe& sensorHears = probe(sensor);
};

TEST_F(Routing, BothSidesHearAndSoDoesTheBodysObject) {
    // The shell spans z from -1.5 to 2.5 and the sensor from -3 to 3, so they overlap, while the
    // zone begins at z = 8. The silence is therefore down to their shared body.
    t.frame(Time::kFixedDelta);
    EXPECT_EQ(sensorHears.kinds(), "") << "a body's colliders never pair with each other";

    // Now the shell spans 8.5 to 12.5 and the sensor 7 to 13, both reaching into the zone's 8 to
    // 12. Zone and sensor are both triggers and still pair. The bus object has no collider of its
    // own; what it hears comes through its body.
    bus.transform().setPosition({0, 0, 10});
    t.frame(Time::kFixedDelta);
    const Collider* sensorCollider = sensor.get<BoxCollider>();
    ASSERT_EQ(zoneHears.kinds(), "EE");
    EXPECT_EQ(zoneHears.heard[0].other, &shellCollider) << "pairs go in registration order";
    EXPECT_EQ(zoneHears.heard[1].other, sensorCollider);
    ASSERT_EQ(shellHears.kinds(), "E");
    EXPECT_EQ(shellHears.heard[0].other, &zoneCollider);
    ASSERT_EQ(sensorHears.kinds(), "E");
    EXPECT_EQ(sensorHears.heard[0].other, &zoneCollider);
    ASSERT_EQ(busHears.kinds(), "EE") << "once for each of its colliders";
    EXPECT_EQ(busHears.heard[0].other, &zoneCollider);
    EXPECT_EQ(busHears.heard[1].other, &zoneCollider);
    EXPECT_EQ(zoneCollider.attachedBody(), nullptr);
    EXPECT_EQ(shellCollider.attachedBody(), bus.get<PhysicsBody>());
}

// A probe on a layer of its own meets only the volumes on that layer, and they meet nothing else.
TEST_F(Routing, AColliderMeetsOnlyCollidersOnItsOwnLayer) {
    BoxCollider& sensorCollider = *sensor.get<BoxCollider>();
    // The bay below sits exactly where the zone is, and the shell and the sensor reach into both.
    // If layers made no difference, each volume would hear two enters.
    sensorCollider.setLayer(1);
    SceneObject& bay = object("Bay", {0, 0, 10});
    box(bay, {4, 4, 4}, true).setLayer(1);
    ContactProbe& bayHears = probe(bay);

    bus.transform().setPosition({0, 0, 10});
    t.frame(Time::kFixedDelta);
    ASSERT_EQ(zoneHears.kinds(), "E");
    EXPECT_EQ(zoneHears.heard[0].other, &shellCollider) << "the zone on layer 0 meets the shell only";
    ASSERT_EQ(bayHears.kinds(), "E");
    EXPECT_EQ(bayHears.heard[0].other, &sensorCollider) << "the bay on layer 1 meets the sensor only";
    EXPECT_EQ(busHears.kinds(), "EE") << "the body hears each of its colliders' meetings";
}

TEST_F(Routing, ACollisionReachesTheWallTheColliderAndTheBody) {
    // The sensor would reach into the wall as well and add trigger calls to the records, which are
    // expected to be a lone "C".
    sensor.setActive(false);
    SceneObject& wall = object("Wall", {0, 0, -5});
    BoxCollider& wallCollider = box(wall, {10, 10, 1});
    ContactProbe& wallHears = probe(wall);
    bus.get<PhysicsBody>()->setVelocity({0, 0, -5});
    // The shell's face starts 3 m from the wall's face at z = -4.5, so at 5 m/s they meet after
    // about 0.6 s.
    t.run(1.0);

    ASSERT_EQ(wallHears.kinds(), "C");
    EXPECT_EQ(wallHears.collisions[0].collider, &shellCollider);
    EXPECT_EQ(wallHears.collisions[0].body, bus.get<PhysicsBody>());
    EXPECT_LT(wallHears.collisions[0].normal.z, -0.9f) << "from the bus towards the wall";
    EXPECT_GT(wallHears.collisions[0].relativeVelocity.z, 4.0f);
    // The shell's object and the bus's object get the same view of the contact, with the signs
    // turned round from what the wall was told.
    for (ContactProbe* side : {&shellHears, &busHears}) {
        ASSERT_EQ(side->kinds(), "C");
        EXPECT_EQ(side->collisions[0].collider, &wallCollider);
        EXPECT_EQ(side->collisions[0].body, nullptr);
        EXPECT_GT(side->collisions[0].normal.z, 0.9f);
        EXPECT_LT(side->collisions[0].relativeVelocity.z, -4.0f);
    }
    EXPECT_NEAR(wallHears.collisions[0].point.z, -4.5f, 0.1f);
}

enum class Disabler { Zone, Bus };

struct OnceCase {
    const char* name;
    friend void PrintTo(const OnceCase& c, std::ostream* os) { *os << c.name; }
    Disabler disabler;
    int zoneEnters, busEnters;
};

class FiresOnce : public PhysicsTest, public ::testing::WithParamInterface<OnceCase> {};

// A bus of three colliders drives into a zone that is switched off by the first enter it
// causes. The callbacks still queued for the zone in that step are dropped, so the zone fires
// once; the bus hears it only if its own script was the one that switched the zone off.
TEST_P(FiresOnce, WhenTheZoneIsDisabledByTheFirstEnter) {
    world().setGravity(glm::vec3(0.0f));
    SceneObject& zone = object("Zone", {0, 0, 10});
    BoxCollider& zoneCollider = box(zone, {6, 6, 10}, true);
    ContactProbe& zoneHears = probe(zone);
    SceneObject& bus = object("Bus", glm::vec3(0.0f));
    body(bus, 8000.0f);
    box(bus, {2, 1, 4});
    box(object("Front", {0, 1, 1.5f}, &bus), {2, 1, 1});
    box(object("Back", {0, 1, -1.5f}, &bus), {2, 1, 1});
    ContactProbe& busHears = probe(bus);
    (GetParam().disabler == Disabler::Zone ? zoneHears : busHears).whenEntered = [&](Collider&) {
        // In each pair the zone is told before the bus. If the zone's probe switches it off, the
        // bus's half of the first pair is dropped, giving 1 and 0; if the bus's probe does, both
        // halves have been heard, giving 1 and 1. The pairs of the other two colliders are dropped
        // either way.
        zoneCollider.setEnabled(false);
    };

    // Steps once with the bus clear of the zone, which begins at z = 5 while the bus ends at 2, so
    // the enters come from the move below.
    t.frame(Time::kFixedDelta);
    bus.transform().setPosition({0, 0, 10});
    t.frames(3, Time::kFixedDelta);
    EXPECT_EQ(zoneHears.count('E'), GetParam().zoneEnters);
    EXPECT_EQ(busHears.count('E'), GetParam().busEnters);
    // Each letter is one callback, so if the total equals the expected enters there is no room for
    // an 'S' or 'X' from the two later steps.
    EXPECT_EQ(zoneHears.kinds().size() + busHears.kinds().size(),
              static_cast<std::size_t>(GetParam().zoneEnters + GetParam().busEnters))
        << "no stays or exits follow";
}

INSTANTIATE_TEST_SUITE_P(Disablers, FiresOnce,
                         ::testing::Values(OnceCase{"TheZoneItself", Disabler::Zone, 1, 0},
                                           OnceCase{"TheBusScript", Disabler::Bus, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busway::test
