/*
 * Drives a plain bus built in code over flat ground, slopes, a kerb and a floating raft to check
 * the vehicle controller's forces, inputs, wheel contacts, reset and step extensions. Most tests
 * start from settledBus, which drops the bus and waits until it rests on its springs, so that
 * later movement comes from the inputs under test. Inputs hold until they are changed, and the
 * track's steps turn them into motion that is read back through speed, pose and wheelContacts.
 * Contacts share the order of the wheels: 0 and 1 are the front pair, which steers, 2 and 3 the
 * rear pair, which is driven and handbraked. The last test repeats one scripted drive and expects
 * identical poses.
 */
#include "platform/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "tests/platform/vehicle/BusTrack.h"

namespace busway {
namespace {

using test::BusTrack;
using test::upness;

// Heading in degrees, 0 along +Z and positive toward +X. It ignores pitch, but means nothing when
// the bus points straight up or down.
float yawOf(const VehicleController& bus) {
    const glm::vec3 f = bus.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class VehicleControllerTest : public ::testing::Test {
  protected:
    // Starts 0.3 m above the road and allows 2 s, or 100 steps, to settle. The bus belongs to the
    // track, so the reference is good for the length of the test.
    VehicleController& settledBus() {
        VehicleController& bus = track.codeBus(glm::vec3(0.0f, 0.3f, 0.0f));
        track.run(2.0f);
        return bus;
    }

    BusTrack track;
};

TEST_F(VehicleControllerTest, ItSettlesOnItsWheelsAndStandsStill) {
    VehicleController& bus = settledBus();
    const glm::vec3 settled = bus.transform().position();
    track.run(3.0f);
    EXPECT_NEAR(glm::length(bus.transform().position() - settled), 0.0f, 0.005f);
    EXPECT_GT(upness(bus), 0.9999f);
    ASSERT_EQ(bus.wheelContacts().size(), 4u);
    for (const WheelContact& w : bus.wheelContacts()) {
        EXPECT_TRUE(w.grounded);
        // Sagging on its springs, neither hanging nor bottomed out.
        EXPECT_GT(w.suspensionLength, 0.05f);
        EXPECT_LT(w.suspensionLength, 0.3f);
    }
    float load = 0.0f;
    for (const WheelContact& w : bus.wheelContacts())
        load += w.load;
    // The four loads should add up to the weight of 10 t, 98100 N, within 2 percent or about 1960
    // N.
    EXPECT_NEAR(load, 10000.0f * 9.81f, 10000.0f * 9.81f * 0.02f) << "the wheels carry the bus";
}

TEST_F(VehicleControllerTest, ItAcceleratesStraightAheadUpToItsTopSpeed) {
    VehicleController& bus = settledBus();
    bus.setThrottle(1.0f);
    track.run(5.0f);
    EXPECT_GT(bus.speed(), 6.0f);
    EXPECT_GT(bus.transform().position().z, 15.0f);
    EXPECT_NEAR(bus.transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(yawOf(bus), 0.0f, 0.1f);

    track.run(60.0f);
    EXPECT_LE(bus.speed(), bus.topSpeed);
    // Together with the line above, this puts the final speed within 1 m/s below topSpeed: the bus
    // must get there but not pass it.
    EXPECT_GT(bus.speed(), bus.topSpeed - 1.0f);
}

TEST_F(VehicleControllerTest, ItBrakesToAStandstillAndHoldsThere) {
    VehicleController& bus = settledBus();
    bus.setThrottle(1.0f);
    track.runUntil([&] { return bus.speed() > 12.0f; }, 20.0f);
    bus.setThrottle(0.0f);
    bus.setBrake(1.0f);
    const float stopped = track.runUntil([&] { return std::abs(bus.speed()) < 0.01f; }, 10.0f);
    // runUntil returns -1 when time runs out, so this catches a bus that never stopped before the
    // stopping time is judged.
    ASSERT_GT(stopped, 0.0f);
    // 12 m/s at a firm bus deceleration of 4 to 9 m/s^2.
    EXPECT_GT(stopped, 12.0f / 9.0f);
    EXPECT_LT(stopped, 12.0f / 4.0f);

    const glm::vec3 held = bus.transform().position();
    track.run(3.0f);
    EXPECT_LT(glm::length(bus.transform().position() - held), 0.005f);
}

struct SlopeCase {
    float pitch;  // degrees the road climbs ahead of the bus
    float roll;   // degrees it falls away to the bus's side
};

class VehicleSlopeTest : public VehicleControllerTest,
                         public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(VehicleSlopeTest, ABrakedBusStaysPutOnASlope) {
    const SlopeCase c = GetParam();
    SceneObject& slope =
        track.addBox("Slope", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f));
    // A positive turn about X tips +Z downward, so the pitch is negated to make the road climb
    // ahead of the bus.
    slope.transform().setEulerAngles(glm::vec3(-c.pitch, 0.0f, c.roll));
    VehicleController& bus = track.codeBus(glm::vec3(0.0f, 2.0f, 0.0f));
    // Set before the bus lands, so it does not start rolling in the first moments on the slope.
    bus.setBrake(1.0f);
    track.run(3.0f);
    // Without contact the check below would not be about the brakes.
    ASSERT_TRUE(bus.wheelContacts()[0].grounded);
    const glm::vec3 parked = bus.transform().position();
    track.run(5.0f);
    // Even a creep of 1 mm/s would use up the 5 mm in these five seconds.
    EXPECT_LT(glm::length(bus.transform().position() - parked), 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Grades, VehicleSlopeTest,
                         ::testing::Values(SlopeCase{6.0f, 0.0f}, SlopeCase{-6.0f, 0.0f},
                                           SlopeCase{0.0f, 4.0f}, SlopeCase{5.0f, -3.0f}));

TEST_F(VehicleControllerTest, ItRollsToAStopOnItsOwnWithoutThrottle) {
    VehicleController& bus = settledBus();
    bus.setThrottle(1.0f);
    track.runUntil([&] { return bus.speed() > 5.0f; }, 20.0f);
    bus.setThrottle(0.0f);
    track.run(2.0f);
    const float coasting = bus.speed();
    // Losing less than 1 m/s in two seconds means rolling resistance slows the bus by under about
    // 0.5 m/s^2, far below what the brakes do.
    EXPECT_GT(coasting, 4.0f) << "it coasts";
    EXPECT_LT(coasting, 5.0f);
    EXPECT_GT(track.runUntil([&] { return bus.speed() < 0.01f; }, 120.0f), 0.0f);
}

TEST_F(VehicleControllerTest, ANegativeThrottleReversesUpToTheReverseSpeed) {
    VehicleController& bus = settledBus();
    bus.setThrottle(-1.0f);
    track.run(2.0f);
    // speed() is signed along the bus's forward, so reversing reads as negative, and the limits
    // below are mirrored: at least -reverseTopSpeed, but within 1 m/s of it.
    EXPECT_LT(bus.speed(), -1.0f);
    EXPECT_LT(bus.transform().position().z, -1.0f);
    track.run(20.0f);
    EXPECT_GE(bus.speed(), -bus.reverseTopSpeed);
    EXPECT_LT(bus.speed(), -(bus.reverseTopSpeed - 1.0f));
    EXPECT_NEAR(yawOf(bus), 0.0f, 0.1f);
}

TEST_F(VehicleControllerTest, TheHandbrakeStopsItAndLocksTheRearWheels) {
    VehicleController& bus = settledBus();
    bus.setThrottle(1.0f);
    track.runUntil([&] { return bus.speed() > 8.0f; }, 20.0f);
    bus.setThrottle(0.0f);
    bus.setHandbrake(1.0f);
    // Read before the next step, so the difference covers just the five steps with the handbrake
    // on. Index 0 is a front wheel and 2 a rear one, which alone has handbraked set.
    const float front = bus.wheelContacts()[0].spinAngle, rear = bus.wheelContacts()[2].spinAngle;
    track.steps(5);
    EXPECT_NE(bus.wheelContacts()[0].spinAngle, front) << "the front wheels roll on";
    EXPECT_EQ(bus.wheelContacts()[2].spinAngle, rear) << "the rear wheels are locked";
    EXPECT_GT(track.runUntil([&] { return std::abs(bus.speed()) < 0.01f; }, 20.0f), 0.0f);
}

struct TurnCase {
    float steer;
    float headingSign;  // which way the heading turns: -1 toward -X (left), +1 toward +X
};

class VehicleTurnTest : public VehicleControllerTest,
                        public ::testing::WithParamInterface<TurnCase> {};

TEST_P(VehicleTurnTest, SteeringTurnsItThatWay) {
    const TurnCase c = GetParam();
    VehicleController& bus = settledBus();
    bus.setSteer(c.steer);
    bus.setThrottle(0.4f);
    track.run(4.0f);
    // Multiplying by headingSign lets one set of limits serve both sides: a yaw of -35 in the left
    // turn becomes 35.
    EXPECT_GT(yawOf(bus) * c.headingSign, 20.0f);
    EXPECT_GT(bus.transform().position().x * c.headingSign, 2.0f);
    EXPECT_GT(bus.transform().position().z, 2.0f);
    EXPECT_GT(bus.wheelContacts()[0].steerAngle * c.headingSign, 0.0f);
    EXPECT_EQ(bus.wheelContacts()[2].steerAngle, 0.0f) << "the rear axle does not steer";
}

INSTANTIATE_TEST_SUITE_P(BothWays, VehicleTurnTest,
                         ::testing::Values(TurnCase{-1.0f, -1.0f}, TurnCase{1.0f, 1.0f}));

TEST_F(VehicleControllerTest, TheWheelLockNarrowsWithSpeed) {
    VehicleController& bus = settledBus();
    bus.setSteer(1.0f);
    // Gives the wheels a second to reach the full lock while the bus stands, where the wide limit
    // applies.
    track.run(1.0f);
    EXPECT_NEAR(bus.wheelContacts()[0].steerAngle, bus.maxSteerAngle, 0.01f);

    bus.setSteer(0.0f);
    bus.setThrottle(1.0f);
    track.runUntil([&] { return bus.speed() > bus.highSpeedSteerSpeed; }, 60.0f);
    bus.setSteer(-1.0f);
    // The throttle is still down, which helps the speed stay in the range where the narrow lock
    // applies while the wheels swing over.
    track.run(1.0f);
    EXPECT_NEAR(bus.wheelContacts()[0].steerAngle, -bus.highSpeedSteerAngle, 0.01f);
    EXPECT_GT(upness(bus), 0.95f) << "a sharp swerve at speed keeps it on its wheels";
}

TEST_F(VehicleControllerTest, WheelVisualsFollowTheSuspensionTheSteeringAndTheRoad) {
    VehicleController& bus = settledBus();
    const VehicleWheel& front = bus.wheels[1];
    SceneObject& visual = *front.visual;
    const glm::vec3 mount = bus.transform().transformPoint(front.position);
    const float length = bus.wheelContacts()[1].suspensionLength;
    // The wheel's centre hangs below its mount along the bus's own up axis, not the world's, by
    // the current length of the spring.
    EXPECT_NEAR(
        glm::length(visual.transform().position() - (mount - bus.transform().up() * length)), 0.0f,
        1e-3f);

    bus.setSteer(1.0f);
    bus.setThrottle(0.3f);
    track.run(1.0f);
    const WheelContact& contact = bus.wheelContacts()[1];
    // The order matters: spin is applied first, about the wheel's own axle, then steering, then
    // the bus's rotation. Swapped, the axle would no longer turn with the steering. steerAngle is
    // in degrees and spinAngle in radians.
    const glm::quat expected =
        bus.transform().rotation() *
        glm::angleAxis(glm::radians(contact.steerAngle), glm::vec3(0, 1, 0)) *
        glm::angleAxis(contact.spinAngle, glm::vec3(1, 0, 0));
    // A quaternion and its negative describe the same rotation, hence the absolute value; 1 means
    // the two agree.
    EXPECT_NEAR(std::abs(glm::dot(visual.transform().rotation(), expected)), 1.0f, 1e-4f);
    EXPECT_GT(contact.spinAngle, 0.0f) << "rolling forward";
}

TEST_F(VehicleControllerTest, ResetPutsItBackOnItsWheelsWhereItLies) {
    VehicleController& bus = track.codeBus(glm::vec3(20.0f, 2.0f, 30.0f), 40.0f);
    // Tipped onto its side, it falls and lies there.
    bus.transform().setRotation(Transform::fromEuler(glm::vec3(0.0f, 40.0f, 85.0f)));
    track.run(3.0f);
    // An upness of 0.3 is a lean of about 72 degrees, so the bus really is on its side before the
    // reset.
    ASSERT_LT(upness(bus), 0.3f);
    const glm::vec3 lying = bus.transform().position();

    bus.resetVehicle();
    EXPECT_NEAR(upness(bus), 1.0f, 1e-6f);
    EXPECT_NEAR(yawOf(bus), 40.0f, 1.0f);
    EXPECT_NEAR(bus.transform().position().x, lying.x, 1e-4f);
    EXPECT_NEAR(bus.transform().position().z, lying.z, 1e-4f);
    // The ground's top is at y = 0 here, so the height above the ground and y are the same number.
    EXPECT_NEAR(bus.transform().position().y, bus.resetHeight, 1e-4f);
    EXPECT_EQ(bus.speed(), 0.0f);

    track.run(3.0f);
    EXPECT_GT(upness(bus), 0.999f);
    EXPECT_NEAR(bus.speed(), 0.0f, 0.01f);
    for (const WheelContact& w : bus.wheelContacts())
        EXPECT_TRUE(w.grounded);
}

TEST_F(VehicleControllerTest, ResetKeepsTheHeadingOfABusOnItsNose) {
    VehicleController& bus = track.codeBus(glm::vec3(0.0f, 8.0f, 0.0f));
    // Heading 120 degrees, pitched nose down to the vertical.
    bus.transform().setRotation(Transform::fromEuler(glm::vec3(90.0f, 120.0f, 0.0f)));
    ASSERT_LT(bus.transform().forward().y, -0.99f);
    bus.resetVehicle();
    EXPECT_NEAR(upness(bus), 1.0f, 1e-6f);
    EXPECT_NEAR(yawOf(bus), 120.0f, 0.5f);
}

TEST_F(VehicleControllerTest, AKinematicBusTakesNoForcesAndDrivesOnOnceDynamic) {
    VehicleController& bus = settledBus();
    PhysicsBody& body = *bus.object().get<PhysicsBody>();
    body.setKinematic(true);
    bus.setThrottle(1.0f);
    const glm::vec3 parked = bus.transform().position();
    track.run(2.0f);
    // Exact equality, since a kinematic body must not move at all, even with the throttle fully
    // down. The throttle is left on, so the bus drives off below without a new input.
    EXPECT_EQ(bus.transform().position(), parked);

    body.setKinematic(false);
    track.run(2.0f);
    EXPECT_GT(bus.speed(), 2.0f);
}

struct ClampCase {
    float given;
    float steerAndThrottle;   // as read back from the -1..1 inputs
    float brakeAndHandbrake;  // as read back from the 0..1 inputs
};

class VehicleInputClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(VehicleInputClampTest, InputsAreClampedToTheirRanges) {
    const ClampCase c = GetParam();
    // Stands alone, without an object, body or engine: setting and reading the inputs needs none
    // of them.
    VehicleController bus;
    bus.setSteer(c.given);
    bus.setThrottle(c.given);
    bus.setBrake(c.given);
    bus.setHandbrake(c.given);
    EXPECT_EQ(bus.steer(), c.steerAndThrottle);
    EXPECT_EQ(bus.throttle(), c.steerAndThrottle);
    EXPECT_EQ(bus.brake(), c.brakeAndHandbrake);
    EXPECT_EQ(bus.handbrake(), c.brakeAndHandbrake);
}

// A value of -0.5 is kept for steer and throttle but becomes 0 for the brakes. NaN needs its own
// handling because its comparisons are all false, so an ordinary clamp would pass it on to the
// forces.
INSTANTIATE_TEST_SUITE_P(
    Ranges, VehicleInputClampTest,
    ::testing::Values(ClampCase{0.25f, 0.25f, 0.25f}, ClampCase{-0.5f, -0.5f, 0.0f},
                      ClampCase{2.0f, 1.0f, 1.0f}, ClampCase{-7.0f, -1.0f, 0.0f},
                      ClampCase{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
                      ClampCase{std::numeric_limits<float>::infinity(), 1.0f, 1.0f}));

TEST_F(VehicleControllerTest, StepExtensionsRunBeforeTheStepsForces) {
    VehicleController& bus = settledBus();
    std::vector<float> seenSpeeds;
    const int id = bus.addStepExtension([&](VehicleController& c) {
        seenSpeeds.push_back(c.speed());
        c.setThrottle(1.0f);  // forces of this very step already pull
    });
    track.steps(1);
    ASSERT_EQ(seenSpeeds.size(), 1u);
    EXPECT_NEAR(seenSpeeds[0], 0.0f, 1e-3f);
    // Gaining 0.03 m/s within one step of 0.02 s takes 1.5 m/s^2, which a bus at rest could not
    // show if the throttle took effect a step later.
    EXPECT_GT(bus.speed(), 0.03f) << "the throttle set in the extension moved it at once";

    track.steps(9);
    EXPECT_EQ(seenSpeeds.size(), 10u);
    EXPECT_GT(seenSpeeds.back(), seenSpeeds.front());

    bus.removeStepExtension(id);
    track.steps(5);
    // Still the ten calls from before: five more steps ran without the removed extension.
    EXPECT_EQ(seenSpeeds.size(), 10u);
}

TEST_F(VehicleControllerTest, AFaultInAStepExtensionIsLoggedAndTheStepGoesOn) {
    VehicleController& bus = settledBus();
    Ref<SceneObject> gone;
    int later = 0;
    // The reference is empty, so each call faults. The extension added after it must still run in
    // the same step.
    bus.addStepExtension([&](VehicleController&) { gone->setName("never"); });
    bus.addStepExtension([&](VehicleController&) { ++later; });
    bus.setThrottle(1.0f);
    track.run(1.0f);
    // One second is 50 steps, so the second extension ran in each of them despite the fault before
    // it.
    EXPECT_EQ(later, 50);
    EXPECT_GT(bus.speed(), 1.0f);
    int said = 0;
    // Each line adds 1 if it names both this bus and the step extension, else 0.
    for (const std::string& line : Log::lines())
        said += line.find("VehicleController on \"CodeBus\"") != std::string::npos &&
                line.find("step extension") != std::string::npos;
    EXPECT_EQ(said, 50) << "once per faulty call";
}

TEST_F(VehicleControllerTest, AnExtensionMayRemoveAnotherOneForTheSameStep) {
    VehicleController& bus = settledBus();
    int second = 0, secondId = 0;
    // secondId is captured by reference because it is only assigned on the next line. By the first
    // step it holds the real id, and in the later steps the call names an extension already
    // removed, which has to do no harm.
    bus.addStepExtension([&](VehicleController& c) { c.removeStepExtension(secondId); });
    secondId = bus.addStepExtension([&](VehicleController&) { ++second; });
    track.steps(3);
    EXPECT_EQ(second, 0);
}

TEST_F(VehicleControllerTest, WithoutABodyItSaysSoOnce) {
    SceneObject& lone = track.engine().create("Lone");
    lone.addComponent<VehicleController>().setThrottle(1.0f);
    // Fifty steps without a body, yet the message may appear only once.
    track.run(1.0f);
    int said = 0;
    for (const std::string& line : Log::lines())
        said += line.find("VehicleController on \"Lone\": no PhysicsBody") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(VehicleControllerTest, TheWheelsPressOnABodyTheyStandOn) {
    // A weightless raft: only the bus standing on it can push it down.
    SceneObject& raft = track.engine().create("Raft");
    raft.setActive(false);
    // The raft's top is at y = 10 and the bus starts 0.1 m above it. Its hull ends 0.45 m above
    // its origin, so the wheels meet the raft first, and half a second is too short to fall to the
    // ground.
    raft.transform().setPosition(glm::vec3(0.0f, 9.75f, 0.0f));
    PhysicsBody& body = raft.addComponent<PhysicsBody>();
    body.setMass(5000.0f);
    body.setUseGravity(false);
    raft.addComponent<BoxCollider>().setSize(glm::vec3(4.0f, 0.5f, 14.0f));
    raft.setActive(true);
    VehicleController& bus = track.codeBus(glm::vec3(0.0f, 10.1f, 0.0f));
    track.run(0.5f);
    EXPECT_TRUE(bus.wheelContacts()[0].grounded);
    EXPECT_LT(body.velocity().y, -0.5f);
}

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// Accelerates, swerves over a kerb, brakes and reverses, taking the pose every half second.
std::vector<Pose> scriptedDrive() {
    BusTrack track;
    track.addBox("Kerb", glm::vec3(5.0f, 0.075f, 30.0f), glm::vec3(10.0f, 0.15f, 4.0f), 20.0f);
    VehicleController& bus = track.codeBus(glm::vec3(0.0f, 0.3f, 0.0f));
    std::vector<Pose> poses;
    for (int i = 0; i < 500; ++i) {
        // Worked out from the step index, not summed up, so rounding does not build up in the
        // script's time.
        const float t = i * BusTrack::kStep;
        bus.setThrottle(t < 5.0f ? 1.0f : t < 7.0f ? 0.0f : -1.0f);
        bus.setBrake(t >= 5.0f && t < 7.0f ? 1.0f : 0.0f);
        bus.setSteer(std::sin(t * 1.3f));
        track.steps(1);
        if (i % 25 == 0) poses.push_back({bus.transform().position(), bus.transform().rotation()});
    }
    return poses;
}

TEST(VehicleDeterminismTest, TwoRunsOfTheSameInputsGiveTheSamePoses) {
    const std::vector<Pose> first = scriptedDrive();
    const std::vector<Pose> second = scriptedDrive();
    ASSERT_EQ(first.size(), second.size());
    // Guards against a bus that never moved, whose poses would match trivially.
    EXPECT_GT(glm::length(first.back().position - first.front().position), 20.0f)
        << "it went places";
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared without tolerance: a tiny difference in one step feeds into the following ones,
        // so only exact equality shows that the simulation repeats itself.
        EXPECT_EQ(first[i].position, second[i].position) << "pose " << i;
        EXPECT_EQ(first[i].rotation, second[i].rotation) << "pose " << i;
    }
}

}  // namespace
}  // namespace busway
