/*
 * Walks a CharacterMover through small scenes of boxes, one fixed physics step at a time, and
 * checks where it ends up. The fixture lays flat ground under a walker at the origin; tests add a
 * kerb, wall, platform or trigger, set a move and step on. A move stays in force until the next
 * setMove, so distances follow from the number of steps. The last test covers viewRelativeMove,
 * which turns a stick position into a move as seen from a view.
 */
#include "platform/character/CharacterMover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// Counts what enters its object's trigger.
struct EnterCounter : Script {
    BUSWAY_COMPONENT(EnterCounter)
    int entered = 0;
    void onTriggerEnter(Collider&) override { ++entered; }
};

// The world's ray hits on boxes land within a couple of millimetres of the surface.
constexpr float kGround = 5e-3f;

// Measured from +Z towards +X, so facing +Z gives 0 and facing +X gives 90.
float yawOf(const Transform& t) {
    return glm::degrees(std::atan2(t.forward().x, t.forward().z));
}

// Flat ground with its top at y = 0 and a walker standing on it at the origin, facing +Z, with
// the mover's defaults: 1.5 m/s, 360 degrees/s, steps of 0.3 m, a 2 m capsule of radius 0.5.
class CharacterMoverTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the walker already exists when the ground is
    // added; the steps in settle() let it come to rest there before a test starts.
    CharacterMoverTest() {
        box("Ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
        settle();
    }

    BoxCollider& box(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        SceneObject& object = t.create(name);
        object.transform().setPosition(centre);
        auto& collider = object.addComponent<BoxCollider>();
        collider.setSize(size);
        return collider;
    }
    // A box across the walker's path standing on the ground from z0 to z1.
    BoxCollider& block(const std::string& name, float height, float z0, float z1) {
        // The centre is raised by half the height so that the underside lies at y = 0: a kerb of
        // 0.15 is centred at 0.075.
        return box(name, {0.0f, height * 0.5f, (z0 + z1) * 0.5f}, {20.0f, height, z1 - z0});
    }
    // One physics step per call.
    void steps(int count) { t.frames(count, Time::kFixedDelta); }
    void settle() { steps(2); }
    glm::vec3 at() const { return walker.transform().position(); }

    test::TestEngine t;
    // Must stay below `t`, since members are initialised in order of declaration and this one is
    // created from it.
    CharacterMover& walker = t.create("Walker").addComponent<CharacterMover>();
};

TEST_F(CharacterMoverTest, ItCarriesAKinematicBodyAndCapsuleStandingOnItsOrigin) {
    const auto* body = walker.object().get<PhysicsBody>();
    const auto* capsule = walker.object().get<CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(body->isKinematic());
    // The centre less half the height is the capsule's lowest point, so the object's position is
    // at the walker's feet.
    EXPECT_EQ(capsule->center().y - capsule->height() * 0.5f, 0.0f);
    EXPECT_NEAR(at().y, 0.0f, kGround);
    EXPECT_TRUE(walker.isGrounded());
}

TEST_F(CharacterMoverTest, ItWalksAtItsPaceScaledByTheMove) {
    const struct {
        glm::vec3 move;
        float pace;
    } cases[] = {
        {{0, 0, 1}, 1.5f},
        {{0, 0, 0.5f}, 0.75f},
        {{0, 3, 4}, 1.5f},  // longer than 1 counts as 1; its vertical part is dropped
        {{0, 0, 0}, 0.0f},
    };
    for (const auto& c : cases) {
        walker.transform().setPosition(glm::vec3(0.0f));
        walker.setMove(c.move);
        // Fifty steps of 0.02 s make one second, so the distance walked equals the pace. For {0,
        // 3, 4} the vertical 3 is dropped, the remaining 4 counts as 1, and the walker covers 1.5
        // m.
        steps(50);
        EXPECT_NEAR(at().z, c.pace, 1e-3f) << "move " << c.move.z;
        EXPECT_NEAR(at().x, 0.0f, 1e-5f);
        EXPECT_NEAR(at().y, 0.0f, kGround) << "on the ground";
    }
}

TEST_F(CharacterMoverTest, ItTurnsAtItsTurnSpeedThenWalksTheNewWay) {
    walker.setMove({1.0f, 0.0f, 0.0f});
    steps(5);  // 0.1 s at 360 degrees/s
    EXPECT_NEAR(yawOf(walker.transform()), 36.0f, 1e-3f);
    // The quarter turn takes 0.25 s, but 0.5 s have passed after these steps. The heading must
    // therefore stop at 90 instead of running past it.
    steps(20);
    EXPECT_NEAR(yawOf(walker.transform()), 90.0f, 1e-3f);
    const glm::vec3 turned = at();
    EXPECT_LT(turned.x, 1.5f * 0.5f) << "slower while it still faced away";

    steps(50);
    EXPECT_NEAR(at().x - turned.x, 1.5f, 1e-3f);
    EXPECT_NEAR(at().z, turned.z, 1e-5f);

    walker.setMove({-1.0f, 0.0f, 0.0f});
    // In 0.2 s it turns 72 of the 180 degrees, so it still faces more than 90 degrees away from
    // the new direction and must not have moved.
    steps(10);
    EXPECT_NEAR(at().x - turned.x, 1.5f, 1e-3f) << "turning round on the spot, it stands";
}

TEST_F(CharacterMoverTest, ItStepsUpAKerbAndDownAgain) {
    block("Kerb", 0.15f, 2.0f, 4.0f);
    walker.setMove({0.0f, 0.0f, 1.0f});
    float highest = 0.0f;
    // The loop leaves off in the middle of the kerb, which reaches from z 2 to 4. At 1.5 m/s, 100
    // steps cover about 3 m, so the cap ends it if the walker gets stuck. The highest point is
    // tracked to show that it does not hop above the kerb.
    for (int i = 0; i < 100 && at().z < 3.0f; ++i) {
        steps(1);
        highest = std::max(highest, at().y);
    }
    EXPECT_NEAR(at().y, 0.15f, kGround) << "on the kerb at z " << at().z;
    EXPECT_LE(highest, 0.15f + kGround);
    // Three seconds add up to 4.5 m, well past the kerb's far edge at 4.
    steps(150);
    EXPECT_GT(at().z, 5.0f);
    EXPECT_NEAR(at().y, 0.0f, kGround) << "back down on the road";
    EXPECT_TRUE(walker.isGrounded());
}

TEST_F(CharacterMoverTest, AWallStopsItAndItSlidesAlong) {
    // At 1 m the wall is much higher than the 0.3 m step, so it must block the walker and not be
    // climbed.
    block("Wall", 1.0f, 2.0f, 2.5f);
    walker.setMove({0.0f, 0.0f, 1.0f});
    steps(150);
    // The wall's face is at z = 2 and the capsule's radius is 0.5, so the centre may not pass 1.5.
    // Unhindered, 150 steps would have taken it to 4.5.
    EXPECT_LE(at().z, 2.0f - 0.5f) << "the capsule stays clear of the wall";
    EXPECT_GT(at().z, 1.4f) << "it walked up to it";
    EXPECT_NEAR(at().y, 0.0f, kGround) << "and did not climb it";

    walker.setMove({1.0f, 0.0f, 1.0f});
    steps(100);
    EXPECT_GT(at().x, 0.5f) << "heading into the wall at an angle, it slides along it";
    EXPECT_LE(at().z, 2.0f - 0.5f);
}

TEST_F(CharacterMoverTest, OffAnEdgeItFallsAndLands) {
    box("Platform", {0.0f, 1.0f, 3.0f}, {20.0f, 2.0f, 6.0f});  // top at 2 m, from z 0 to 6
    walker.transform().setPosition({0.0f, 2.0f, 4.0f});
    settle();
    ASSERT_NEAR(at().y, 2.0f, kGround);
    walker.setMove({0.0f, 0.0f, 1.0f});
    // Ends on the first step that has dropped more than a centimetre; the limit on z stops the
    // loop if the walker never falls.
    while (at().y > 1.99f && at().z < 10.0f)
        steps(1);
    EXPECT_FALSE(walker.isGrounded());
    const float edgeHeight = at().y;
    steps(10);  // 0.2 s of falling: about g t^2 / 2
    // The expected drop is about 0.2 m. The tolerance leaves room for the speed already gained
    // before edgeHeight was read.
    EXPECT_NEAR(edgeHeight - at().y, 0.5f * 9.81f * 0.04f, 0.1f);
    // A fall of 2 m takes about 0.64 s, and with these steps at least 1.2 s have passed since the
    // edge.
    steps(50);
    EXPECT_NEAR(at().y, 0.0f, kGround);
    EXPECT_TRUE(walker.isGrounded());
}

TEST_F(CharacterMoverTest, TriggersSeeItWalkIn) {
    // The zone starts at z = 2.5. After one second the capsule's front is at 1.5 + 0.5 = 2.0,
    // still short of it; after two the centre is near 3, inside.
    BoxCollider& zone = box("TicketZone", {0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 1.0f});
    zone.setTrigger(true);
    auto& counter = zone.object().addComponent<EnterCounter>();
    walker.setMove({0.0f, 0.0f, 1.0f});
    steps(50);
    EXPECT_EQ(counter.entered, 0) << "1.5 m along, not there yet";
    steps(50);
    EXPECT_EQ(counter.entered, 1);
    EXPECT_GT(at().z, 2.9f) << "a trigger does not stop it";
}

TEST(ViewRelativeMove, TheStickFollowsTheView) {
    test::TestEngine t;
    SceneObject& view = t.create("Cam");
    // The rows are view angles, stick and expected move. Tilting the view must not shorten the
    // move, and looking straight down leaves no horizontal forward, so the direction has to come
    // from the view's right. The last row shows that a partly pushed stick keeps its length: at
    // 180 degrees, (0.5, 0.5) becomes (-0.5, 0, -0.5).
    const struct {
        glm::vec3 euler;
        glm::vec2 stick;
        glm::vec3 move;
    } cases[] = {
        {{0, 90, 0}, {0, 1}, {1, 0, 0}},  // looking along +X
        {{0, 90, 0}, {1, 0}, {0, 0, -1}},
        {{30, 0, 0}, {0, 1}, {0, 0, 1}},  // tilted down: laid flat, full length
        {{90, 0, 0}, {0, 1}, {0, 0, 1}},  // straight down: its right decides
        {{0, 180, 0}, {0.5f, 0.5f}, {-0.5f, 0, -0.5f}},
    };
    for (const auto& c : cases) {
        view.transform().setEulerAngles(c.euler);
        const glm::vec3 move = viewRelativeMove(c.stick, &view.transform());
        EXPECT_NEAR(glm::distance(move, c.move), 0.0f, 1e-5f)
            << c.euler.x << " " << c.euler.y << " stick " << c.stick.x << " " << c.stick.y;
    }
    // Without a view the stick maps straight onto the world axes, x to x and y to z.
    EXPECT_EQ(viewRelativeMove({0.25f, -1.0f}, nullptr), glm::vec3(0.25f, 0.0f, -1.0f));
}

}  // namespace
}  // namespace busway
