/*
 * Drives a joystick widget with simulated fingers and keys and checks its two axes and the place
 * of its handle. Input is queued first and takes effect when a frame runs, so the tests push
 * events, run a frame and then read the stick. The fixture puts the stick on a canvas with a
 * handle whose offset from the centre can be read directly. The cases cover the dead zone,
 * clamping to the radius, a second finger, hiding, scaling and keys.
 */
#include "platform/ui/Joystick.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiTestScene.h"

namespace busway {
namespace {

// A 200 x 200 joystick whose centre is at (200, 200) on screen, radius 100, dead zone 0.1.
class JoystickTest : public ::testing::Test {
  protected:
    JoystickTest() {
        stick.radius = 100.0f;
        stick.deadZone = 0.1f;
        SceneObject& knob = s.rect("Handle", stick.object(), {0, 0}, {60, 60});
        auto& layout = *knob.get<UiRect>();
        // With both anchors and the pivot in the middle, the anchored position is the handle's
        // offset from the stick's centre, so handleAt() reads (0, 0) at rest.
        layout.setAnchorMin({0.5f, 0.5f});
        layout.setAnchorMax({0.5f, 0.5f});
        layout.setPivot({0.5f, 0.5f});
        stick.handle = &knob;
    }
    glm::vec2 handleAt() const { return stick.handle->get<UiRect>()->anchoredPosition(); }
    void expectAxes(glm::vec2 expected, const std::string& what) const {
        EXPECT_NEAR(stick.horizontal(), expected.x, 1e-5f) << what;
        EXPECT_NEAR(stick.vertical(), expected.y, 1e-5f) << what;
    }

    test::UiTestScene s;
    // Must stay below s: members are initialised in the order they are declared, and this one is
    // built from s.
    Joystick& stick =
        s.panel("Joystick", s.canvas("Hud"), {100, 100}, {200, 200}).addComponent<Joystick>();
    // The panel's corner (100, 100) plus half its 200 x 200 size.
    const glm::vec2 centre{200.0f, 200.0f};
};

// Past the dead zone the reach (0..1 of the radius) maps onto 0..1 again.
float rise(float reach) {
    // With the fixture's dead zone of 0.1, a reach of 0.1 gives 0, 0.5 gives 0.4 / 0.9 = 0.444 and
    // 1 gives 1.
    return (reach - 0.1f) / 0.9f;
}

TEST_F(JoystickTest, DragsGiveAxesClampedToTheRadius) {
    // Each axis of a unit vector at 45 degrees, about 0.707. An offset of (50, 50) also has this
    // reach: 70.7 of the 100 radius. So (-50, 50) gives rise(0.707) = 0.675 along the diagonal, or
    // 0.477 on each axis.
    const float diagonal = std::sqrt(0.5f);
    const struct {
        glm::vec2 offset;
        glm::vec2 axes;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{50, 0}, {rise(0.5f), 0}},
        {{-50, 0}, {-rise(0.5f), 0}},
        {{0, 100}, {0, 1}},
        {{0, -100}, {0, -1}},
        {{300, 0}, {1, 0}},                  // beyond the radius
        {{100, 100}, {diagonal, diagonal}},  // beyond it on the diagonal
        {{-50, 50}, {-rise(diagonal) * diagonal, rise(diagonal) * diagonal}},
        {{5, 0}, {0, 0}},    // inside the dead zone
        {{0, -10}, {0, 0}},  // on its edge
    };
    // One press is held through all the cases, so each move must give its axes from the finger's
    // current place alone, whatever the case before it was.
    s.down(0, centre);
    s.t.frame();
    for (const auto& c : cases) {
        s.move(0, centre + c.offset);
        s.t.frame();
        const std::string what =
            "offset " + std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y);
        expectAxes(c.axes, what);
        // The handle stays under the finger up to the radius: (300, 0) is held at (100, 0). The
        // dead zone does not apply to it, so at (5, 0) the axes are zero but the handle still
        // moves.
        const glm::vec2 held =
            glm::length(c.offset) > 100.0f ? c.offset * (100.0f / glm::length(c.offset)) : c.offset;
        EXPECT_NEAR(glm::distance(handleAt(), held), 0.0f, 1e-4f) << what;
    }
    EXPECT_TRUE(stick.isHeld());
}

TEST_F(JoystickTest, ReleasingCentresIt) {
    s.down(0, centre + glm::vec2(40, 60));
    s.t.frame();
    EXPECT_GT(stick.vertical(), 0.0f) << "a press off centre moves the stick at once";
    // Let go well off the centre, so the zero axes come from the release and not from where the
    // finger was.
    s.up(0, centre + glm::vec2(90, 0));
    s.t.frame();
    expectAxes({0, 0}, "released");
    EXPECT_EQ(handleAt(), glm::vec2(0.0f));
    EXPECT_FALSE(stick.isHeld());
}

TEST_F(JoystickTest, OneFingerHoldsItAtATime) {
    s.down(0, centre + glm::vec2(0, 50));
    s.down(1, centre + glm::vec2(-50, 0));
    s.t.frame();
    // Neither the drag nor the release of finger 1 may disturb the hold of finger 0, which took
    // the stick first.
    s.move(1, centre + glm::vec2(-100, -100));
    s.up(1, centre);
    s.t.frame();
    expectAxes({0, rise(0.5f)}, "the second finger is ignored");
    s.move(0, centre + glm::vec2(100, 0));
    s.t.frame();
    expectAxes({1, 0}, "the first still steers");
}

TEST_F(JoystickTest, HidingItLetsGo) {
    s.down(0, centre + glm::vec2(60, 0));
    s.t.frame();
    ASSERT_GT(stick.horizontal(), 0.0f);
    stick.object().setActive(false);
    // No frame runs between hiding and this check: the stick has to let go at once.
    expectAxes({0, 0}, "hidden");
    stick.object().setActive(true);
    // The old finger's late release comes before the new press in the same frame and must not get
    // in its way.
    s.up(0, centre);
    s.down(2, centre + glm::vec2(0, -100));
    s.t.frame();
    expectAxes({0, -1}, "a new finger takes it");
}

TEST_F(JoystickTest, ItsHandleFollowsOnAScaledHud) {
    stick.object().transform().setLocalScale({2.0f, 2.0f, 1.0f});  // about its bottom-left corner
    // The 200 x 200 rect doubles about its corner at (100, 100) and reaches (500, 500), so its
    // centre moves to (300, 300).
    const glm::vec2 grownCentre = UiSystem::screenRect(stick.object())->center();
    s.down(0, grownCentre + glm::vec2(60, 0));
    s.t.frame();
    // The reach is 60 / 100 = 0.6 although the stick now looks twice as big; scaling by the layout
    // would give 0.3.
    expectAxes({rise(0.6f), 0}, "the radius is in screen pixels");
    EXPECT_NEAR(glm::distance(handleAt(), glm::vec2(30, 0)), 0.0f, 1e-4f)
        << "60 screen pixels are 30 of the scaled layout";
}

// The keyboard drags the stick all the way, as a finger would; a finger takes over from it.
TEST_F(JoystickTest, HeldKeysPushTheStickUntilLetGoOrAFingerTakesIt) {
    stick.keyUp = Key::W;
    stick.keyDown = Key::S;
    stick.keyLeft = Key::A;
    stick.keyRight = Key::D;
    const float diagonal = std::sqrt(0.5f);
    s.input().pushKeyDown(Key::W);
    s.t.frame();
    expectAxes({0, 1}, "up");
    EXPECT_EQ(handleAt(), glm::vec2(0, 100));
    s.input().pushKeyDown(Key::D);
    s.t.frame();
    // Two keys would add up to (1, 1), of length 1.41; the push is cut back to length 1.
    expectAxes({diagonal, diagonal}, "up and right, no faster than up alone");
    s.input().pushKeyDown(Key::S);
    s.t.frame();
    // W, S and D are all down here: the vertical parts add up to zero and only the push to the
    // right is left.
    expectAxes({1, 0}, "up and down cancel");
    s.input().pushKeyUp(Key::W);
    s.input().pushKeyUp(Key::S);
    s.input().pushKeyUp(Key::D);
    s.t.frame();
    expectAxes({0, 0}, "let go");
    EXPECT_EQ(handleAt(), glm::vec2(0.0f));

    // The key and the finger arrive in the same frame, and the finger wins. A is not released
    // below, so it can push again once the finger is up.
    s.input().pushKeyDown(Key::A);
    s.down(0, centre + glm::vec2(0, 50));
    s.t.frame();
    expectAxes({0, rise(0.5f)}, "the finger, not the key");
    s.up(0, centre);
    s.t.frame();
    expectAxes({-1, 0}, "the key again once the finger is off");
}

}  // namespace
}  // namespace busway
