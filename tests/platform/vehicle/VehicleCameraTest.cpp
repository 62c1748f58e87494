/*
 * Checks where the vehicle camera sits and looks as its target moves, turns, reverses, stops or is
 * hidden behind a wall, and how its settings are filled from a view config or from JSON. The
 * fixture holds a test engine, a target named pivot and a camera aimed at it. Most tests place the
 * target, call resetCamera to drop any easing in progress, change one thing and let frames run.
 * They then measure the camera relative to the target, as a heading, a flat distance and a height.
 * Expected values after a short run come from exponential easing, where a gap shrinks by
 * exp(-damping * seconds).
 */
#include <gtest/gtest.h>

#include "tests/support/NullFieldReader.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/vehicle/VehicleViewConfig.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// Moves its object at a set velocity each physics step, as a driven bus does.
struct Drift : Script {
    BUSWAY_COMPONENT(Drift)
    glm::vec3 velocity{0.0f};
    void onPhysicsStep() override {
        transform().setPosition(transform().position() + velocity * Time::delta());
    }
};

// Degrees about Y of a direction on the ground, 0 along +Z.
float yawOf(glm::vec3 v) {
    // With x as the first argument the angle is measured from +Z toward +X: (1, 0, 0) gives 90 and
    // (0, 0, -1) gives 180.
    return glm::degrees(std::atan2(v.x, v.z));
}

class VehicleCameraTest : public ::testing::Test {
  protected:
    // With the pivot at y = 1, these settings put the resting camera at y = 4, 10 m behind the
    // target on the ground. Many expected values below rest on those two numbers.
    VehicleCameraTest() {
        pivot.transform().setPosition({0.0f, 1.0f, 0.0f});
        cam.target = &pivot;
        cam.smoothFollow.distance = 10.0f;
        cam.smoothFollow.height = 3.0f;
        cam.smoothFollow.rotationDamping = 3.0f;
        cam.smoothFollow.heightDamping = 2.0f;
    }

    void faceTarget(float yaw) { pivot.transform().setEulerAngles({0.0f, yaw, 0.0f}); }
    glm::vec3 camPosition() const { return cam.transform().position(); }
    // Where the camera sits round the target: the heading it looks along from behind it.
    float sideOfTarget() const { return yawOf(pivot.transform().position() - camPosition()); }
    float flatDistance() const {
        const glm::vec3 gap = pivot.transform().position() - camPosition();
        return glm::length(glm::vec2(gap.x, gap.z));
    }
    // Both directions have length 1, so for a small error the distance between their tips is the
    // angle in radians.
    void expectLooksAtTarget() const {
        const glm::vec3 toTarget = glm::normalize(pivot.transform().position() - camPosition());
        EXPECT_NEAR(glm::distance(cam.transform().forward(), toTarget), 0.0f, 1e-4f);
    }

    // Must stay the first member: pivot and cam are references to objects created in this engine,
    // and members are initialised in the order they are declared.
    test::TestEngine t;
    SceneObject& pivot = t.create("BusPivot");
    VehicleCameraController& cam = t.create("Cam").addComponent<VehicleCameraController>();
};

TEST_F(VehicleCameraTest, ResetSnapsBehindTheTargetLookingAtIt) {
    pivot.transform().setPosition({5.0f, 1.0f, 5.0f});
    faceTarget(90.0f);  // facing +X
    cam.resetCamera();

    // Behind a target that faces +X is toward -X, so x = 5 - 10 = -5, y = 1 + 3 = 4, and z stays
    // 5.
    EXPECT_NEAR(glm::distance(camPosition(), glm::vec3(-5.0f, 4.0f, 5.0f)), 0.0f, 1e-4f);
    expectLooksAtTarget();
    t.frame();
    EXPECT_NEAR(glm::distance(camPosition(), glm::vec3(-5.0f, 4.0f, 5.0f)), 0.0f, 1e-4f)
        << "nothing left to ease";
}

TEST_F(VehicleCameraTest, ItStaysBehindAMovingTurningTargetAndLagsInTheTurn) {
    auto& drive = pivot.addComponent<Drift>();
    cam.resetCamera();
    drive.velocity = {0.0f, 0.0f, 8.0f};
    t.run(2.0);
    EXPECT_NEAR(sideOfTarget(), 0.0f, 1e-3f);
    EXPECT_NEAR(flatDistance(), 10.0f, 1e-3f) << "the distance holds while the target moves";
    EXPECT_NEAR(camPosition().y, 4.0f, 1e-3f);

    faceTarget(90.0f);
    drive.velocity = {8.0f, 0.0f, 0.0f};
    // At a damping of 3, a quarter second covers about 90 * (1 - exp(-0.75)) = 47 degrees of the
    // turn, well inside the two limits below.
    t.run(0.25);
    EXPECT_GT(sideOfTarget(), 10.0f);
    EXPECT_LT(sideOfTarget(), 80.0f) << "it eases round, not snaps";
    t.run(3.0);
    EXPECT_NEAR(sideOfTarget(), 90.0f, 0.1f);
    EXPECT_NEAR(flatDistance(), 10.0f, 1e-3f);
    expectLooksAtTarget();
}

TEST_F(VehicleCameraTest, HeightEasesAtItsOwnRate) {
    cam.resetCamera();
    pivot.transform().setPosition({0.0f, 3.0f, 0.0f});  // up a ramp at once
    t.run(0.5);
    const float risen = camPosition().y - 4.0f;
    // The wanted height jumps from 4 to 6. Half a second at a damping of 2 closes 1 - exp(-1), or
    // 63 percent, of that 2 m gap, about 1.26 m. Using rotationDamping's 3 here would give 1.55 m.
    EXPECT_NEAR(risen, 2.0f * (1.0f - std::exp(-2.0f * 0.5f)), 1e-3f);
}

TEST_F(VehicleCameraTest, AHeightBelowTheFloorHoldsAtTheFloor) {
    cam.smoothFollow.minHeight = 1.5f;
    cam.resetCamera();
    // Unlimited, this would put the camera at y = 1 - 5 = -4. The floor is measured from the
    // target, so it stops at 1 + 1.5 = 2.5.
    cam.smoothFollow.height = -5.0f;  // a tunnel's trigger asks for the camera under the bus
    t.run(5.0);
    EXPECT_NEAR(camPosition().y, pivot.transform().position().y + 1.5f, 1e-3f)
        << "it comes down as far as the floor";
    expectLooksAtTarget();

    cam.smoothFollow.height = 2.81f;  // and back up past the floor at the tunnel's end
    t.run(5.0);
    EXPECT_NEAR(camPosition().y, pivot.transform().position().y + 2.81f, 1e-3f);
}

TEST(VehicleCamera, DampingDoesNotDependOnTheFrameRate) {
    // The same half second at 30 and 144 frames per second, after a sudden quarter turn.
    auto yawAfterTurn = [](double frameSeconds) {
        test::TestEngine e;
        SceneObject& target = e.create("Pivot");
        auto& c = e.create("Cam").addComponent<VehicleCameraController>();
        c.target = &target;
        c.smoothFollow.rotationDamping = 3.0f;
        c.resetCamera();
        target.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        // Rounding gives 15 and 72 frames even if the division lands just below the whole number,
        // where a plain cast would drop a frame.
        for (int i = 0; i < static_cast<int>(std::lround(0.5 / frameSeconds)); ++i)
            e.frame(frameSeconds);
        return c.followYaw();
    };
    const float slow = yawAfterTurn(1.0 / 30.0);
    const float fast = yawAfterTurn(1.0 / 144.0);
    EXPECT_NEAR(slow, 90.0f * (1.0f - std::exp(-1.5f)), 0.05f);
    EXPECT_NEAR(slow, fast, 0.05f);
}

struct VelocityCase {
    bool followVelocity;
    glm::vec3 velocity;
    float expectedSide;
};

TEST_F(VehicleCameraTest, FollowVelocityLooksAlongTheTravelWhileMoving) {
    // The target faces +Z throughout.
    const VelocityCase cases[] = {
        {true, {6.0f, 0.0f, 0.0f}, 90.0f},    // sliding sideways: along the travel
        {false, {6.0f, 0.0f, 0.0f}, 0.0f},    // along the target's forward
        {true, {0.0f, 0.0f, -5.0f}, 180.0f},  // reversing swings round to look the way it goes
        {true, {0.5f, 0.0f, 0.0f}, 0.0f},     // creeping: counts as standing
        {true, {0.0f, 0.0f, 0.0f}, 0.0f},
    };
    auto& drive = pivot.addComponent<Drift>();
    for (const VelocityCase& c : cases) {
        // One camera and one target serve all the cases, so both are put back before the next
        // velocity is set.
        pivot.transform().setPosition({0.0f, 1.0f, 0.0f});
        faceTarget(0.0f);
        cam.smoothFollow.followVelocity = c.followVelocity;
        cam.resetCamera();
        drive.velocity = c.velocity;
        t.run(4.0);
        // Headings are compared round the circle. A side of -179.9 against an expected 180 differs
        // by -359.9, which remainder brings to 0.1.
        EXPECT_NEAR(std::abs(std::remainder(sideOfTarget() - c.expectedSide, 360.0f)), 0.0f, 0.5f)
            << "followVelocity " << c.followVelocity << ", velocity " << c.velocity.x << ", "
            << c.velocity.z;
    }
}

TEST_F(VehicleCameraTest, AShortReverseKeepsTheViewALongOneSwingsRound) {
    auto& drive = pivot.addComponent<Drift>();
    cam.smoothFollow.followVelocity = true;
    cam.smoothFollow.reverseSwingAfter = 2.5f;
    cam.resetCamera();
    drive.velocity = {0.0f, 0.0f, -3.0f};  // backwards: the target faces +Z
    // Two seconds is short of the 2.5 s that reverseSwingAfter asks for. The next run brings the
    // reverse to 7 s, which leaves 4.5 s for the swing itself.
    t.run(2.0);
    EXPECT_NEAR(std::abs(std::remainder(sideOfTarget(), 360.0f)), 0.0f, 0.5f)
        << "still behind the bus after two seconds of reversing";
    t.run(5.0);
    EXPECT_NEAR(std::abs(std::remainder(sideOfTarget() - 180.0f, 360.0f)), 0.0f, 0.5f)
        << "a long reverse looks the way the bus goes";
    drive.velocity = {0.0f, 0.0f, 3.0f};
    t.run(4.0);
    EXPECT_NEAR(std::abs(std::remainder(sideOfTarget(), 360.0f)), 0.0f, 0.5f);
}

struct SightCase {
    const char* what;
    bool wall;         // a wall across the view, 5 m behind the target
    bool ownCollider;  // a collider of the target's own body around the pivot
    bool lineOfSight;
    float nearest, farthest;  // the camera's flat distance from the target
};

class CameraLineOfSight : public VehicleCameraTest,
                          public ::testing::WithParamInterface<SightCase> {};

// The wall's near face is 4.75 m behind the target, so a camera pulled in front of it ends between
// 3.5 and 4.5 m, while an unblocked one keeps its 10 m. The wall is then removed to watch the
// distance grow back.
TEST_P(CameraLineOfSight, PullsInFrontOfWhatBlocksTheViewAndEasesBackOut) {
    const SightCase& c = GetParam();
    t.engine().system<PhysicsWorld>().setGravity(glm::vec3(0.0f));
    SceneObject& wall = t.create("Wall");
    wall.transform().setPosition({0.0f, 2.0f, -5.0f});
    wall.addComponent<BoxCollider>().setSize({6.0f, 10.0f, 0.5f});
    // The wall is built in each case and only switched off where the case has none, so the same
    // steps serve all of them.
    wall.setActive(c.wall);
    if (c.ownCollider) {
        pivot.addComponent<PhysicsBody>().setKinematic(true);
        // The box reaches 15 m behind the pivot, past the camera at 10 m. If the target's own body
        // counted as an obstacle, the camera would be pulled in.
        pivot.addComponent<BoxCollider>().setSize({3.0f, 3.0f, 30.0f});
    }
    cam.smoothFollow.lineOfSight = c.lineOfSight;
    t.frame();
    cam.resetCamera();
    t.frame();
    EXPECT_GE(flatDistance(), c.nearest);
    EXPECT_LE(flatDistance(), c.farthest);
    expectLooksAtTarget();

    wall.setActive(false);
    t.frame();
    t.run(0.2);
    // Only a camera that was pulled in has a way to go. Two tenths of a second after the wall is
    // gone it must still be short of 8 m, so a jump straight back to 10 fails.
    if (c.wall && c.lineOfSight) {
        EXPECT_LT(flatDistance(), 8.0f) << "it lets out gently";
    }
    t.run(4.0);
    EXPECT_NEAR(flatDistance(), 10.0f, 0.1f) << "clear again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraLineOfSight,
    ::testing::Values(SightCase{"wall", true, false, true, 3.5f, 4.5f},
                      SightCase{"wall, sight off", true, false, false, 9.99f, 10.01f},
                      SightCase{"own body", false, true, true, 9.99f, 10.01f},
                      SightCase{"clear", false, false, true, 9.99f, 10.01f}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest does not take spaces or commas in a test name, so "wall, sight off" becomes
        // "wallsightoff". The cast is needed because isalnum is undefined for negative char
        // values.
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

TEST_F(VehicleCameraTest, OnceTheTargetStopsItLooksAlongTheTargetAgain) {
    auto& drive = pivot.addComponent<Drift>();
    cam.smoothFollow.followVelocity = true;
    cam.resetCamera();
    drive.velocity = {6.0f, 0.0f, 0.0f};
    t.run(3.0);
    EXPECT_NEAR(sideOfTarget(), 90.0f, 0.5f);
    drive.velocity = glm::vec3(0.0f);
    // Without any travel to follow, the view has to ease from 90 degrees back to the target's own
    // heading of 0, not hold the last direction of travel.
    t.run(4.0);
    EXPECT_NEAR(sideOfTarget(), 0.0f, 0.5f);
}

TEST_F(VehicleCameraTest, AtTimeScaleZeroItStillSettles) {
    cam.resetCamera();
    // Scaled frame time is zero from here on, so easing driven by it would leave the camera at 0
    // degrees however long the run.
    Time::setScale(0.0f);
    t.frame();
    faceTarget(-90.0f);
    t.run(4.0);
    EXPECT_NEAR(sideOfTarget(), -90.0f, 0.1f) << "eased on real time during the pause";
}

TEST_F(VehicleCameraTest, WithoutATargetOrDisabledTheCameraStaysPut) {
    cam.resetCamera();
    const glm::vec3 before = camPosition();
    pivot.transform().setPosition({20.0f, 1.0f, 0.0f});
    cam.setEnabled(false);
    t.run(1.0);
    // Compared exactly: a disabled camera must not ease at all, though its target is now 20 m
    // away.
    EXPECT_EQ(camPosition(), before);

    cam.setEnabled(true);
    // Cleared before any frame runs, so the camera has no chance to catch up with the moved target
    // between being enabled and losing it.
    cam.target = nullptr;
    t.run(1.0);
    EXPECT_EQ(camPosition(), before);
}

TEST_F(VehicleCameraTest, ViewModesSitAtTheirAnchorsOrFallBackToFollowing) {
    SceneObject& seat = t.create("DriverSeat", &pivot);
    // The offset is local to the pivot, so it turns with the 30 degree heading. The seat has no
    // rotation of its own and therefore looks along the pivot's forward.
    seat.transform().setLocalPosition({-0.5f, 1.2f, 4.0f});
    cam.driverView = &seat;
    faceTarget(30.0f);
    cam.mode = CameraMode::DriverView;
    t.frame();
    EXPECT_NEAR(glm::distance(camPosition(), seat.transform().position()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(cam.transform().forward(), pivot.transform().forward()), 0.0f, 1e-5f);

    cam.mode = CameraMode::FrontView;  // no front anchor
    cam.resetCamera();
    t.frame();
    EXPECT_NEAR(sideOfTarget(), 30.0f, 1e-3f);
    EXPECT_NEAR(flatDistance(), 10.0f, 1e-3f);
}

TEST_F(VehicleCameraTest, ItTracksTheBodyWhereItIsDrawnBetweenTicks) {
    // Gravity would pull the body down and bring height easing into the positions compared below.
    t.engine().system<PhysicsWorld>().setGravity(glm::vec3(0.0f));
    PhysicsBody& body = pivot.addComponent<PhysicsBody>();
    SceneObject& seat = t.create("DriverSeat", &pivot);
    seat.transform().setLocalPosition({-0.5f, 1.2f, 4.0f});
    cam.driverView = &seat;
    cam.smoothFollow.followVelocity = false;
    cam.resetCamera();
    t.frame();
    body.setVelocity({0.0f, 0.0f, 10.0f});
    for (const CameraMode mode : {CameraMode::SmoothFollow, CameraMode::DriverView}) {
        cam.mode = mode;
        // Three frames last 0.05 s, two and a half ticks of 0.02 s. The asserts on alpha make sure
        // the drawn pose falls clearly between two ticks, since on a tick both poses would agree
        // and the test would show nothing.
        t.frames(3);  // three 60 Hz frames: a share of a 50 Hz tick left over
        const float alpha = t.engine().interpolationAlpha();
        ASSERT_GT(alpha, 0.1f);
        ASSERT_LT(alpha, 0.9f);
        const glm::vec3 drawn = body.interpolatedPosition(alpha);
        // At 10 m/s a tick moves the body 0.2 m, and the drawn pose trails the latest tick by 0.2
        // * (1 - alpha). With alpha below 0.9 that is more than 0.02 m.
        ASSERT_GT(pivot.transform().position().z - drawn.z, 0.02f) << "the tick is ahead";
        const glm::vec3 offset = mode == CameraMode::DriverView ? glm::vec3(-0.5f, 1.2f, 4.0f)
                                                                : glm::vec3(0.0f, 3.0f, -10.0f);
        EXPECT_NEAR(glm::distance(camPosition(), drawn + offset), 0.0f, 1e-3f);
    }
}

TEST_F(VehicleCameraTest, OrbitKeepsItsMinimumDistanceAndHeight) {
    cam.mode = CameraMode::Orbit;
    cam.orbit.distance = 2.0f;
    cam.orbit.minDistance = 4.0f;
    cam.orbit.minHeight = 0.5f;
    cam.resetCamera();
    t.frame();
    // The distance asked for, 2, is below the minimum, so the camera sits at 4.
    EXPECT_NEAR(glm::distance(camPosition(), pivot.transform().position()), 4.0f, 1e-4f);

    cam.orbit.minHeight = 1.5f;
    // The pitch change is far beyond any usable angle, so it has to stop where the camera is
    // minHeight above the target and must not wrap round.
    cam.orbitBy(90.0f, -200.0f);  // round to the side, and as low as it goes
    t.frame();
    EXPECT_NEAR(sideOfTarget(), 90.0f, 1e-3f);
    EXPECT_NEAR(camPosition().y, pivot.transform().position().y + 1.5f, 1e-4f);
    expectLooksAtTarget();
}

TEST_F(VehicleCameraTest, ViewConfigPointsTheCameraAtItsVehicle) {
    SceneObject& bus = t.create("Bus");
    auto& config = bus.addComponent<VehicleViewConfig>();
    config.viewDistance = 14.0f;
    config.viewHeight = 4.5f;
    config.viewDamping = 2.5f;
    config.viewMinDistance = 6.0f;
    config.viewMinHeight = 2.0f;

    // The single viewDistance feeds both the follow and the orbit distance. applyTo is called
    // again further down, after the anchors are set, to pass those on to the camera.
    config.applyTo(cam);
    EXPECT_EQ(cam.smoothFollow.minHeight, 2.0f);
    EXPECT_EQ(cam.target, &bus) << "without a look-at point, the bus itself";
    EXPECT_EQ(cam.smoothFollow.distance, 14.0f);
    EXPECT_EQ(cam.smoothFollow.height, 4.5f);
    EXPECT_EQ(cam.smoothFollow.rotationDamping, 2.5f);
    EXPECT_EQ(cam.orbit.distance, 14.0f);
    EXPECT_EQ(cam.orbit.minDistance, 6.0f);
    EXPECT_EQ(cam.orbit.minHeight, 2.0f);

    SceneObject& lookAt = t.create("car1com", &bus);
    SceneObject& seat = t.create("DriverView", &bus);
    config.lookAtPoint = &lookAt;
    config.driverView = &seat;
    config.applyTo(cam);
    EXPECT_EQ(cam.target, &lookAt);
    EXPECT_EQ(cam.driverView, &seat);
    EXPECT_EQ(cam.frontView, nullptr);
}

// Keeps the errors a field reports and where; nothing is resolved.
struct ErrorLog : test::NullFieldReader {
    std::vector<std::string> errors;
    std::vector<std::string> path;
    // Joins the path with dots in front of the message, so an error at index 2 under the key "a"
    // reads "a.2: message". At the top level the path is empty and the entry starts with the
    // colon.
    void error(const std::string& message) override {
        std::string at;
        for (const std::string& key : path)
            at += (at.empty() ? "" : ".") + key;
        errors.push_back(at + ": " + message);
    }
    void pushIndex(std::size_t index) override { path.push_back(std::to_string(index)); }
    void pushKey(std::string_view key) override { path.emplace_back(key); }
    void pop() override { path.pop_back(); }
};

// Reads one JSON value into the named field through the component's type information and returns
// the errors met on the way. The name must be that of a registered field.
std::vector<std::string> readField(Component& c, const char* field, const nlohmann::json& v) {
    ErrorLog reader;
    c.typeInfo().field(field)->read(c, v, reader);
    return reader.errors;
}

TEST_F(VehicleCameraTest, SceneFilesWriteTheSettingsAsGroups) {
    EXPECT_TRUE(readField(cam, "smoothFollow",
                          {{"distance", 7.5}, {"followVelocity", true}, {"heightDamping", 4}})
                    .empty());
    EXPECT_EQ(cam.smoothFollow.distance, 7.5f);
    EXPECT_TRUE(cam.smoothFollow.followVelocity);
    EXPECT_EQ(cam.smoothFollow.heightDamping, 4.0f);
    EXPECT_EQ(cam.smoothFollow.height, 3.0f) << "left out, it keeps its value";

    // The JSON library keeps object keys sorted, so "distance" is reported before "minHieght"
    // whatever order they are written in. Both errors come back, which shows that reading goes on
    // after the first.
    EXPECT_EQ(readField(cam, "orbit", {{"minHieght", 2}, {"distance", "far"}}),
              (std::vector<std::string>{
                  "distance: expected number, found a string",
                  "minHieght: unknown key \"minHieght\" in the orbit settings (distance, "
                  "minDistance, minHeight)"}));
    EXPECT_EQ(readField(cam, "smoothFollow", 12).size(), 1u);

    EXPECT_TRUE(readField(cam, "mode", "driverView").empty());
    EXPECT_EQ(cam.mode, CameraMode::DriverView);
    EXPECT_EQ(readField(cam, "mode", "chase").size(), 1u);
}

}  // namespace
}  // namespace busway
