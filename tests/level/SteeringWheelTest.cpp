/*
 * Checks an on-screen wheel that adds up the changes in a finger's angle round its centre, holds
 * the sum within 200 degrees either way and passes angle / 200 to the vehicle input. With no
 * finger on it, A or D turns it, and otherwise it springs back to 0, both at 200 degrees a second.
 * Each test queues a pointer or key event and then runs frames, because the wheel moves in the
 * frame and not on the event.
 */
#include "level/SteeringWheel.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "level/VehicleStandardInput.h"
#include "tests/platform/ui/UiTestScene.h"

namespace busway {
namespace {

// The wheel's rectangle spans 540..740 x 260..460, so its centre is at (640, 360).
constexpr glm::vec2 kCentre{640.0f, 360.0f};
constexpr glm::vec2 kTop{640.0f, 450.0f};
constexpr glm::vec2 kRight{730.0f, 360.0f};
constexpr glm::vec2 kLeft{540.0f, 360.0f};
constexpr glm::vec2 kBottom{640.0f, 260.0f};
// 30 degrees either side of the top and of the bottom, 100 pixels out.
constexpr glm::vec2 kTopRight30{690.0f, 446.6025f};
constexpr glm::vec2 kTopLeft30{590.0f, 446.6025f};
constexpr glm::vec2 kBottomRight30{690.0f, 273.3975f};
constexpr glm::vec2 kBottomLeft30{590.0f, 273.3975f};

class SteeringWheelTest : public ::testing::Test, public test::UiTestScene {
  protected:
    SteeringWheelTest() {
        SceneObject& hud = canvas("Hud");
        SceneObject& image = panel("Wheel", hud, {540.0f, 260.0f}, {200.0f, 200.0f});
        wheel.UI_Element = image.get<Image>();
        wheel.InputController = &input.object();
        t.frame();
    }

    // Each point gets a frame of its own, so the wheel sees the path step by step. A jump from the
    // top straight to the bottom would be 180 degrees either way, which is why the half turns go
    // through kRight or kLeft.
    void turn(const std::vector<glm::vec2>& path, glm::vec2 press = kTop) {
        down(0, press);
        t.frame();
        for (glm::vec2 p : path) {
            move(0, p);
            t.frame();
        }
    }
    void letGo(glm::vec2 p) {
        up(0, p);
        t.frame();
    }

    VehicleStandardInput& input = t.create("VehicleManager").addComponent<VehicleStandardInput>();
    SteeringWheel& wheel = t.create("WheelScript").addComponent<SteeringWheel>();
};

TEST_F(SteeringWheelTest, ItsCentreIsTheRectanglesCentreOnScreen) {
    EXPECT_EQ(wheel.centerPoint, kCentre);
    EXPECT_EQ(wheel.rectT.get(), wheel.UI_Element->object().get<UiRect>());
}

TEST_F(SteeringWheelTest, DragsTurnTheWheelByTheFingersAngleRoundTheCentre) {
    struct Row {
        const char* what;
        glm::vec2 press;
        std::vector<glm::vec2> path;
        float angle;
    };
    // The angles are sums of steps. Right, bottom and left make 270 degrees, held at 200. Across
    // the top, +30 and then -60 make -30. Across the bottom, +60 and +60 make 120, which needs the
    // short way round where the finger's angle wraps.
    const std::vector<Row> rows = {
        {"a quarter turn clockwise", kTop, {kRight}, 90.0f},
        {"a quarter turn anticlockwise", kTop, {kLeft}, -90.0f},
        {"half a turn clockwise", kTop, {kRight, kBottom}, 180.0f},
        {"half a turn anticlockwise", kTop, {kLeft, kBottom}, -180.0f},
        {"on past full lock", kTop, {kRight, kBottom, kLeft}, 200.0f},
        {"there and back", kTop, {kRight, kTop}, 0.0f},
        {"back across the top", kTop, {kTopRight30, kTopLeft30}, -30.0f},
        {"on across the bottom", kRight, {kBottomRight30, kBottomLeft30}, 120.0f},
        {"within 20 pixels of the centre", kTop, {{650.0f, 365.0f}}, 0.0f},
        // The finger's angle is still taken inside the dead zone: 90 - 63.43 degrees.
        {"out of the dead zone", kTop, {{650.0f, 365.0f}, kRight}, 26.565f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        turn(row.path, row.press);
        EXPECT_TRUE(wheel.wheelBeingHeld);
        EXPECT_NEAR(wheel.GetAngle(), row.angle, 0.01f);
        EXPECT_NEAR(wheel.GetClampedValue(), row.angle / 200.0f, 1e-4f);
        letGo(row.path.back());
        // letGo() runs one frame, too short for the spring to finish, so the next row would
        // otherwise start from a turned wheel.
        wheel.wheelAngle = 0.0f;
    }
}

TEST_F(SteeringWheelTest, HeldItSteersAndTurnsTheImageReleasedItReturnsAt200DegreesASecond) {
    turn({kRight});
    // The drag to kRight gave 90 degrees, and releasing at kBottom adds another 90.
    letGo(kBottom);  // the release is a last drag
    EXPECT_FALSE(wheel.wheelBeingHeld);
    // Turning back started in the release frame.
    const float releasedAt = wheel.GetAngle();
    EXPECT_NEAR(releasedAt, 180.0f - 200.0f * test::TestEngine::kFrame, 0.01f);

    const glm::quat shown = wheel.UI_Element->transform().localRotation();
    // A positive angle about Z turns anticlockwise on screen, so a wheel turned clockwise has a
    // negative one.
    const glm::quat expected = Transform::fromEuler({0.0f, 0.0f, -releasedAt});
    EXPECT_NEAR(std::abs(glm::dot(shown, expected)), 1.0f, 1e-5f) << "turned clockwise";
    EXPECT_NEAR(input.MySteerInput, releasedAt / 200.0f, 1e-4f);

    t.frames(50);  // 51 frames of the 0.9 s it takes from 180 degrees
    EXPECT_NEAR(wheel.GetAngle(), 180.0f - 51 * 200.0f * test::TestEngine::kFrame, 0.01f);
    // About 10 degrees are left and a frame takes off 3.33, so two frames leave about 3.33.
    t.frames(2);
    EXPECT_GT(wheel.GetAngle(), 3.0f);
    // What is left is one frame's worth give or take rounding, hence two frames before an exact 0
    // is expected.
    t.frames(2);
    EXPECT_EQ(wheel.GetAngle(), 0.0f) << "back by 0.9 s, without overshooting the centre";
    EXPECT_EQ(input.MySteerInput, 0.0f);
}

TEST_F(SteeringWheelTest, AHeldWheelStaysWhereTheFingerLeftIt) {
    turn({kLeft});
    // No pointer events arrive in these frames, so the finger counts as resting and the spring
    // must not act. -90 / 200 gives the -0.45 below.
    t.frames(30);
    EXPECT_NEAR(wheel.GetAngle(), -90.0f, 0.01f);
    EXPECT_NEAR(input.MySteerInput, -0.45f, 1e-4f);
}

TEST_F(SteeringWheelTest, DAndATurnAFreeWheelAtItsReturnSpeedUpToFullLock) {
    Input& keys = t.engine().system<Input>();
    const float perFrame = 200.0f * test::TestEngine::kFrame;
    keys.pushKeyDown(Key::D);
    t.frames(30);
    EXPECT_NEAR(wheel.GetAngle(), 30 * perFrame, 0.01f);
    EXPECT_NEAR(input.MySteerInput, 0.5f, 1e-4f);
    // Seventy frames in all would make some 233 degrees without the limit.
    t.frames(40);
    EXPECT_EQ(wheel.GetAngle(), 200.0f) << "held on, it stays at full lock";

    keys.pushKeyDown(Key::A);
    t.frames(30);
    EXPECT_NEAR(wheel.GetAngle(), 200.0f - 30 * perFrame, 0.01f) << "both keys: it springs back";
    keys.pushKeyUp(Key::D);
    // Both keys brought the wheel to 100 degrees; 45 frames of A take off another 150, which
    // leaves -50.
    t.frames(45);
    EXPECT_NEAR(wheel.GetAngle(), 200.0f - 75 * perFrame, 0.01f)
        << "A alone turns it past the centre";

    keys.pushKeyUp(Key::A);
    t.frames(10);
    EXPECT_NEAR(wheel.GetAngle(), 200.0f - 65 * perFrame, 0.01f) << "let go, it returns";
    // From about -16.7 degrees, ten frames could carry it to +16.7, so the return has to stop at
    // 0.
    t.frames(10);
    EXPECT_EQ(wheel.GetAngle(), 0.0f) << "without overshooting the centre";
}

TEST_F(SteeringWheelTest, AFingerOnTheWheelOverridesTheKeysUntilItLetsGo) {
    turn({kRight});
    t.engine().system<Input>().pushKeyDown(Key::A);
    t.frames(30);
    EXPECT_NEAR(wheel.GetAngle(), 90.0f, 0.01f);
    // Released where the finger already was, so the last drag adds nothing.
    letGo(kRight);
    EXPECT_NEAR(wheel.GetAngle(), 90.0f - 200.0f * test::TestEngine::kFrame, 0.01f)
        << "A turns it from the release frame on";
}

}  // namespace
}  // namespace busway
