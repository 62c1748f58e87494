/*
 * Checks how pedal, steering, tilt and reset inputs become commands on a bus and moves of the
 * driving camera. Two plain tests run the pedal and steering arithmetic from tables; the fixture
 * tests build a small scene with one bus, one camera and the input component. Input is stored by
 * calls such as SetRaceInput or SetSteerButton, a frame refreshes the tilt, and a physics step
 * hands the stored values to the target bus. Tests that read the bus must therefore step first.
 * The last fixture adds a route, which changes where a reset puts the bus.
 */
#include "level/VehicleStandardInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "level/RouteGuide.h"
#include "platform/device/Input.h"
#include "platform/vehicle/VehicleViewConfig.h"
#include "tests/level/DrivingTestSupport.h"

namespace busway {
namespace {

// One case: pedal position and signed forward speed in m/s go in, throttle and brake are what must
// come out. Negative race is the brake side of the pedal, and negative throttle means driving
// backwards.
struct PedalRow {
    float race;
    float speed;
    float throttle;
    float brake;
};

// The sign of the pedal alone does not decide the result: a pedal against the direction of travel
// brakes, and only at or below 0.1 m/s in that direction does it drive the other way. For example
// race -1 gives brake 1 at 0.11 m/s but throttle -1 at 0 m/s.
TEST(ContinuousPedals, OnePedalDrivesBrakesAndReversesBySpeed) {
    // The rows sit on both sides of each threshold, so changing a comparison from "greater" to
    // "greater or equal" makes a row fail.
    const std::vector<PedalRow> rows = {
        {1.0f, 0.0f, 1.0f, 0.0f},     // accelerator, standing
        {-1.0f, 5.0f, 0.0f, 1.0f},    // brake while going forward
        {-1.0f, 0.0f, -1.0f, 0.0f},   // brake held standing: reverse
        {-1.0f, -3.0f, -1.0f, 0.0f},  // and keep reversing
        {1.0f, -2.0f, 0.0f, 1.0f},    // accelerator rolling backwards: brake first
        {1.0f, -0.1f, 1.0f, 0.0f},    // not faster than 0.1 m/s backwards: pull away
        {0.5f, 3.0f, 0.5f, 0.0f},
        {1.0f, 0.1f, 1.0f, 0.0f},  // 0.1 m/s is still standing
        {-1.0f, 0.11f, 0.0f, 1.0f},
        {-0.1f, 0.0f, 0.0f, 0.0f},  // pedal travel of 0.1 counts as released
        {0.1f, 0.0f, 0.0f, 0.0f},
        {0.0f, 4.0f, 0.0f, 0.0f},
        {3.0f, 0.0f, 1.0f, 0.0f},  // out-of-range pedal values are clamped
        {-3.0f, 0.0f, -1.0f, 0.0f},
    };
    for (const PedalRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "race " << row.race << " at " << row.speed << " m/s");
        const PedalCommand c = VehicleStandardInput::continuousPedals(row.race, row.speed);
        EXPECT_FLOAT_EQ(c.throttle, row.throttle);
        EXPECT_FLOAT_EQ(c.brake, row.brake);
    }
}

// One steering move. from and wanted are steering values where 1 is full lock to one side, -1 to
// the other and 0 straight ahead.
struct RateRow {
    float speed;    // m/s
    float seconds;  // how long the button is held (or let go)
    float from, wanted;
    float expected;
};

// First checks the rate as a function of speed, then how next() applies it over time. Standing,
// 0.5 in 0.1 s means a rate of 5 per second, so a 0.3 s tap could cover 1.5 and is held at the
// wanted 1.
TEST(SteeringRate, EasesInQuicklyStandingAndGentlyAtSpeedAndReturnsFaster) {
    const SteeringRate rate;
    EXPECT_FLOAT_EQ(rate.at(0.0f), rate.standing);
    EXPECT_FLOAT_EQ(rate.at(rate.easedBy), rate.atSpeed);
    EXPECT_FLOAT_EQ(rate.at(-30.0f), rate.atSpeed) << "reversing eases the same";
    // The comparison is strict, so a rate that levels out before easedBy fails here. Starting at
    // 0.5 keeps the earlier speed, v - 0.5, from going below zero.
    for (float v = 0.5f; v <= rate.easedBy; v += 0.5f)
        EXPECT_LT(rate.at(v), rate.at(v - 0.5f)) << "slower the faster the bus goes, at " << v;

    // The rate at 10 m/s is taken from the object instead of being written out, so the rows below
    // stay right when the rates are tuned; they test what next() does with the rate.
    const float mid = rate.at(10.0f);
    // Returning runs at double rate, which is why 0.1 s shows up as 0.2 * mid. A move from 0.2
    // towards -1 uses that double rate for the whole step, with no stop at zero.
    const std::vector<RateRow> rows = {
        {0.0f, 0.1f, 0.0f, 1.0f, 0.5f},                    // standing: half lock in a tenth
        {0.0f, 0.3f, 0.0f, 1.0f, 1.0f},                    // a 0.3 s tap reaches full lock
        {10.0f, 0.3f, 0.0f, 1.0f, 0.3f * mid},             // at 36 km/h the same tap is a nudge
        {20.0f, 0.3f, 0.0f, -1.0f, -0.3f * rate.atSpeed},  // past the easing: its slowest
        {10.0f, 0.1f, 0.5f, 0.0f, 0.5f - 0.2f * mid},      // letting go returns twice as fast
        {10.0f, 0.1f, 0.2f, -1.0f, 0.2f - 0.2f * mid},     // across straight counts as returning
        {0.0f, 1.0f, 0.2f, 0.0f, 0.0f},                    // and stops at straight
        {20.0f, 0.1f, 0.7f, 0.7f, 0.7f},
        {5.0f, -1.0f, 0.3f, 1.0f, 0.3f},  // no time, no change
    };
    for (const RateRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << " -> " << row.wanted << " over "
                                        << row.seconds << " s at " << row.speed << " m/s");
        EXPECT_NEAR(rate.next(row.from, row.wanted, row.speed, row.seconds), row.expected, 1e-5f);
    }
}

// Holds one bus steered by one input component and followed by one camera. Tests change public
// fields directly and then run a frame or a step to see the effect.
class VehicleStandardInputTest : public ::testing::Test {
  protected:
    // The camera starts at its farthest distance, 10, with a range of 7 to 10. The closing frame
    // gets the component's start over with, because starting clears the tilt and MySteerInput and
    // would wipe values that a test sets.
    VehicleStandardInputTest() {
        camera.smoothFollow.distance = 10.0f;
        input.cameramaxval = 10.0f;
        input.cameraminval = 7.0f;
        input.target = &bus.controller;
        t.frame();
    }

    Input& device() { return t.engine().system<Input>(); }
    // Runs a frame, not a physics step, since the tilt is read into MySteerInput by the frame. The
    // bus sees the new value only after a following step().
    void tilt(float x) {
        device().setAcceleration({x, 0.0f, -1.0f});
        t.frame();
    }
    void step() { test::physicsSteps(t, 1); }

    // Has to be declared before the members below: they are initialised in order of declaration,
    // and each one creates its objects through t.
    test::TestEngine t;
    VehicleCameraController& camera =
        t.create("DrivingCamera").addComponent<VehicleCameraController>();
    // Ahead of the bus in the hierarchy, so its inputs reach the bus in the same step.
    VehicleStandardInput& input = t.create("VehicleManager").addComponent<VehicleStandardInput>();
    test::TestBus bus = test::makeBus(t, "Bus");
};

// Uses a turned bus so that the speed must be measured along the bus and not along world z. Read
// as world z, -5 would count as rolling backwards, and the held brake would give throttle -1
// instead of brake 1.
TEST_F(VehicleStandardInputTest, EachStepHandsTheTargetItsPedalsAtItsOwnSpeed) {
    bus.root.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    bus.body.setVelocity({0.0f, 0.0f, -5.0f});  // forward for a bus facing -z
    input.brakedown();
    // Beyond full lock on purpose: the bus must receive 1, so the value is clamped on the way to
    // the target.
    input.MySteerInput = 1.7f;
    step();
    EXPECT_FLOAT_EQ(bus.controller.throttle(), 0.0f);
    EXPECT_FLOAT_EQ(bus.controller.brake(), 1.0f);
    EXPECT_FLOAT_EQ(bus.controller.steer(), 1.0f);
    EXPECT_FLOAT_EQ(bus.controller.handbrake(), 0.0f);

    // The brake pedal is still held from above; only the speed changes, and that turns braking
    // into reversing.
    bus.body.setVelocity({0.0f, 0.0f, 0.0f});
    step();
    EXPECT_FLOAT_EQ(bus.controller.throttle(), -1.0f) << "brake held standing reverses";
    EXPECT_FLOAT_EQ(bus.controller.brake(), 0.0f);

    input.continuousForwardAndReverse = false;
    step();
    EXPECT_FLOAT_EQ(bus.controller.throttle(), 0.0f) << "without it the pedal only brakes";
    EXPECT_FLOAT_EQ(bus.controller.brake(), 1.0f);
}

TEST_F(VehicleStandardInputTest, NoTargetNoInput) {
    input.target = nullptr;
    // A marker value: had the step written to this bus, the standing bus with a full accelerator
    // would show 1 and not 0.3.
    bus.controller.setThrottle(0.3f);
    input.SetRaceInput(1.0f);
    step();
    EXPECT_FLOAT_EQ(bus.controller.throttle(), 0.3f);
}

// The raw tilt is kept in MySteerInput and limited only when handed to the bus: x = -3 stays -3 in
// the field but steers -1.
TEST_F(VehicleStandardInputTest, TiltSteersByTheDeviceXAcceleration) {
    input.SetTilt();
    struct Row {
        float x;
        float steer;
    };
    for (const Row row : {Row{0.5f, 0.5f}, Row{-0.5f, -0.5f}, Row{1.6f, 1.0f}, Row{-3.0f, -1.0f},
                          Row{0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << row.x << " g");
        tilt(row.x);
        EXPECT_FLOAT_EQ(input.MySteerInput, row.x) << "no dead zone, no scaling";
        step();
        EXPECT_FLOAT_EQ(bus.controller.steer(), row.steer);
    }
}

TEST_F(VehicleStandardInputTest, SetTiltTakesTheTiltAtOnceAndASteerValueLeavesIt) {
    tilt(0.3f);
    EXPECT_FLOAT_EQ(input.MySteerInput, 0.0f) << "tilt is off until asked for";
    // Reads the acceleration left by the tilt(0.3) call above, so the steering follows without
    // waiting for another frame.
    input.SetTilt();
    EXPECT_TRUE(VehicleStandardInput::istilt);
    EXPECT_FLOAT_EQ(input.MySteerInput, 0.3f);

    // Choosing a steer value also switches tilt off; otherwise the next frame would replace -1
    // with 0.8.
    input.SetSteerInput(-1.0f);
    EXPECT_FALSE(VehicleStandardInput::istilt);
    tilt(0.8f);
    EXPECT_FLOAT_EQ(input.MySteerInput, -1.0f);
}

TEST_F(VehicleStandardInputTest, EveryLevelStartsWithoutTilt) {
    // istilt is static and so outlives a single component. A new component's first frame must
    // clear it, or tilt chosen in one level would carry over to the next.
    VehicleStandardInput::istilt = true;
    VehicleStandardInput& next = t.create("NextLevelInput").addComponent<VehicleStandardInput>();
    next.MySteerInput = 0.4f;
    t.frame();
    EXPECT_FALSE(VehicleStandardInput::istilt);
    EXPECT_FLOAT_EQ(next.MySteerInput, 0.0f);
}

// The lights follow the sign passed to SetRaceInput, not the braking itself: brakedown and brakeup
// leave them as they were.
TEST_F(VehicleStandardInputTest, OnlyANegativeRaceInputLightsTheBackLights) {
    using Op = std::function<void(VehicleStandardInput&)>;
    const Op reverse = [](VehicleStandardInput& i) { i.SetRaceInput(-1.0f); };
    const Op release = [](VehicleStandardInput& i) { i.SetRaceInput(0.0f); };
    const Op accelerate = [](VehicleStandardInput& i) { i.SetRaceInput(1.0f); };
    const Op brakeDown = [](VehicleStandardInput& i) { i.brakedown(); };
    const Op brakeUp = [](VehicleStandardInput& i) { i.brakeup(); };
    struct Row {
        const char* what;
        std::vector<Op> ops;
        bool lit;
    };
    const std::vector<Row> rows = {
        {"race -1", {reverse}, true},
        {"race -1 then 0", {reverse, release}, false},
        {"race -1 then 1", {reverse, accelerate}, false},
        {"brake pedal alone", {brakeDown}, false},
        {"brake up leaves them lit", {reverse, brakeDown, brakeUp}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one bus, so the lights are put out first; a row ending lit would
        // otherwise pass its state on to the next.
        release(input);
        for (const Op& op : row.ops)
            op(input);
        EXPECT_EQ(bus.backLight.enabled(), row.lit);
        EXPECT_EQ(bus.backLightChild.enabled(), row.lit);
    }
}

// Removing the child that carries the lights must give an error naming both the bus and the
// missing child, while the pedal value is kept even though the call throws.
TEST_F(VehicleStandardInputTest, ABusWithoutBackLightsIsNamedInTheError) {
    t.engine().destroy(bus.root.transform().child(0).object());
    t.frame();
    try {
        input.SetRaceInput(-1.0f);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "\"Bus\" has no child \"body\" for the back lights");
    }
    EXPECT_FLOAT_EQ(input.MyRaceInput, -1.0f) << "the pedal still counts";
}

// The distance moves by 0.6 per second: 10 becomes 9.4 after one second. Five more seconds would
// reach 6.4, so the stop at 7 is the limit at work. On release 7.6 plus 3 would be 10.6 and stops
// at 10.
TEST_F(VehicleStandardInputTest, HoldingTheBrakePullsTheCameraInAndReleasingLetsItOut) {
    input.brakedown();
    t.run(1.0);
    EXPECT_NEAR(camera.smoothFollow.distance, 9.4f, 1e-3f);
    t.run(5.0);
    EXPECT_FLOAT_EQ(camera.smoothFollow.distance, 7.0f) << "no nearer than cameraminval";

    input.brakeup();
    t.run(1.0);
    EXPECT_NEAR(camera.smoothFollow.distance, 7.6f, 1e-3f);
    t.run(5.0);
    EXPECT_FLOAT_EQ(camera.smoothFollow.distance, 10.0f) << "no farther than cameramaxval";
}

// ResetCar only raises a flag; the physics step rights the bus and lowers the flag again. With no
// route in this scene the bus keeps its own heading: a yaw of 90 degrees still faces +x once the
// roll of 80 is gone.
TEST_F(VehicleStandardInputTest, AResetIsDoneOnTheNextStep) {
    bus.root.transform().setEulerAngles({0.0f, 90.0f, 80.0f});
    bus.body.setVelocity({3.0f, 0.0f, 0.0f});
    input.ResetCar();
    EXPECT_TRUE(input.m_doReset);
    step();
    EXPECT_FALSE(input.m_doReset);
    EXPECT_NEAR(bus.root.transform().up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(bus.root.transform().forward().x, 1.0f, 1e-4f) << "heading kept";
    EXPECT_NEAR(glm::length(bus.body.velocity()), 0.0f, 1e-4f);
}

TEST_F(VehicleStandardInputTest, ASteerButtonEasesTheSteeringInAndOutByTheBusSpeed) {
    struct Row {
        float speed;
        int steps;  // 50 Hz physics steps held
    };
    // Five steps are 0.1 s and give about 0.5 when standing, at 5 per second. The step counts are
    // chosen per speed, and the expected value is capped at full lock.
    for (const Row row : {Row{0.0f, 5}, Row{10.0f, 5}, Row{20.0f, 15}}) {
        SCOPED_TRACE(testing::Message() << row.speed << " m/s");
        // Lets go of the button and centres the steering so that each row starts from straight
        // ahead.
        input.SetSteerButton(0.0f);
        input.MySteerInput = 0.0f;
        bus.body.setVelocity({0.0f, 0.0f, row.speed});
        input.SetSteerButton(1.0f);
        test::physicsSteps(t, row.steps);
        const float held = row.steps * 0.02f;
        const float expected = std::min(1.0f, input.steeringRate.at(row.speed) * held);
        EXPECT_NEAR(input.MySteerInput, expected, 0.02f);
        EXPECT_FLOAT_EQ(bus.controller.steer(), input.MySteerInput);
        input.SetSteerButton(0.0f);
        // Fifty steps are one second, time enough for the faster return to reach exactly zero.
        test::physicsSteps(t, 50);
        EXPECT_FLOAT_EQ(input.MySteerInput, 0.0f) << "let go, it straightens";
    }
    // Unlike the button this value is not eased: one step even at the standing rate of 5 per
    // second would move the steering by only 0.1.
    input.SetSteerInput(0.6f);
    step();
    EXPECT_FLOAT_EQ(bus.controller.steer(), 0.6f) << "the wheel steers as it is turned";
}

// The bus's own view replaces the scene's distances, but the scene's span of 10 - 7 = 3 still sets
// how far the brake pulls in: 13 - 3 = 10.
TEST_F(VehicleStandardInputTest, TheBrakePullsTheCameraInFromTheBusOwnViewDistance) {
    auto& view = bus.root.addComponent<VehicleViewConfig>();
    view.viewDistance = 13.0f;
    view.viewMinDistance = 6.0f;
    t.run(10.0);
    EXPECT_FLOAT_EQ(camera.smoothFollow.distance, 13.0f) << "out to the bus's distance, no further";
    input.brakedown();
    t.run(10.0);
    EXPECT_FLOAT_EQ(camera.smoothFollow.distance, 10.0f) << "in by the scene's span of 3";
    // The config is read while running, so the change works at once. 8 - 3 = 5 would be nearer
    // than the minimum of 6, so the camera stops at 6. Ten seconds at 0.6 per second cover the 4
    // units needed.
    view.viewDistance = 8.0f;
    t.run(10.0);
    EXPECT_FLOAT_EQ(camera.smoothFollow.distance, 6.0f) << "never nearer than its minimum";
}

// Adds an L-shaped route to the scene: 50 m along +z from the origin, then 50 m towards -x. Its
// points are the children of "Route", in order of creation.
class ResetToTheRoute : public VehicleStandardInputTest {
  protected:
    ResetToTheRoute() {
        SceneObject& route = t.create("Route");
        for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 50), glm::vec3(-50, 0, 50)})
            t.create("P", &route).transform().setPosition(p);
        t.create("Guide").addComponent<RouteGuide>().route = &route;
        t.frame();
    }
};

// The nearest point on the first leg to (7, 20) is (0, 20), and that leg runs along +z, so
// position and heading both come from the route. The old yaw of 120 degrees must be gone, unlike
// in a reset without a route.
TEST_F(ResetToTheRoute, PutsTheBusOnTheRouteBesideWhereItLeftFacingAlongIt) {
    bus.root.transform().setPosition({7.0f, 0.5f, 20.0f});  // in the hedge right of the road
    bus.root.transform().setEulerAngles({0.0f, 120.0f, 75.0f});
    bus.body.setVelocity({3.0f, 0.0f, 0.0f});
    input.ResetCar();
    step();
    const Transform& at = bus.root.transform();
    EXPECT_NEAR(at.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.position().z, 20.0f, 1e-3f);
    EXPECT_NEAR(at.up().y, 1.0f, 1e-4f) << "upright";
    EXPECT_NEAR(at.forward().z, 1.0f, 1e-4f) << "facing along the route";
    EXPECT_NEAR(glm::length(bus.body.velocity()), 0.0f, 1e-4f);
}

// A kinematic body marks a bus held at a stop. Moving it to the route would take it out of the
// bay, so x must stay 7.
TEST_F(ResetToTheRoute, ABusLockedInABayStaysThere) {
    bus.root.transform().setPosition({7.0f, 0.5f, 20.0f});
    bus.body.setKinematic(true);
    input.ResetCar();
    step();
    EXPECT_NEAR(bus.root.transform().position().x, 7.0f, 1e-3f);
}

}  // namespace
}  // namespace busway
