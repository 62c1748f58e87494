/*
 * Checks how one PhysicsBody answers forces, mode switches, a shifted centre of mass and a bad
 * mass, comparing poses and speeds with numbers worked out by hand. Where the count of steps
 * matters, a test passes `kStep` as the frame length, so one frame is one physics step. Gravity is
 * turned off where a push or a set speed has to be the sole cause of motion.
 */
#include <glm/gtc/quaternion.hpp>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace busway::test {
namespace {

constexpr float kStep = Time::kFixedDelta;

using PhysicsBodyTest = PhysicsTest;

TEST_F(PhysicsBodyTest, MadeKinematicWhileMovingItStopsDeadAndMadeDynamicItFallsFromRest) {
    SceneObject& crate = object("Crate", {0, 20, 0});
    PhysicsBody& b = body(crate, 500.0f);
    box(crate, glm::vec3(1.0f));
    b.setVelocity({5, 0, 0});
    // Half a second gives about 2.5 m along x and -4.9 m/s in y, so the crate has speed on both
    // axes to lose.
    t.run(0.5);
    ASSERT_GT(crate.transform().position().x, 2.0f);
    ASSERT_LT(b.velocity().y, -4.0f) << "falling";

    b.setKinematic(true);
    const glm::vec3 held = crate.transform().position();
    t.run(0.5);
    EXPECT_EQ(crate.transform().position(), held);
    EXPECT_EQ(b.velocity(), glm::vec3(0.0f));
    // On a dynamic 500 kg body this would add 2000 m/s. The fall measured below also shows that
    // the push is not stored until the body turns dynamic.
    b.addForce({0, 1e6f, 0}, ForceMode::Impulse);
    t.frame(kStep);
    EXPECT_EQ(crate.transform().position(), held) << "a kinematic body ignores forces";

    b.setKinematic(false);
    t.frames(10, kStep);
    const glm::vec3 now = crate.transform().position();
    EXPECT_FLOAT_EQ(now.x, held.x) << "it starts from rest";
    // Ten steps of gravity, each adding g dt to the speed before the speed moves it.
    const float fallen = 9.81f * kStep * kStep * (10 * 11 / 2);
    // With 0.02 s steps this is about 0.216 m; half g t squared over 0.2 s gives 0.196 m, which is
    // outside the tolerance.
    EXPECT_NEAR(held.y - now.y, fallen, 1e-4f);
}

struct ForceCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
    ForceMode mode;
    bool relative;
    // The speed gain along x from one push of 1000 (units of the mode) on `mass` kg in one step.
    float (*gain)(float mass);
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, GiveTheSpeedTheirUnitsPromiseOnALightAndAHeavyBody) {
    world().setGravity(glm::vec3(0.0f));
    const ForceCase& c = GetParam();
    // Two masses tell the modes apart: 1000 as a Force gives 0.02 m/s on 1000 kg but about 0.00167
    // m/s on 12000 kg, while an Acceleration of 10 gives 0.2 m/s on both.
    for (float mass : {1000.0f, 12000.0f}) {
        SceneObject& o = object("Body", glm::vec3(0.0f));
        // Facing +x, so a push along its own +z is a push along world +x.
        o.transform().setEulerAngles({0, 90, 0});
        PhysicsBody& b = body(o, mass);
        box(o, {2, 2, 6});
        // The `gain` functions in the case table repeat these amounts, so the two have to change
        // together.
        const float amount = c.mode == ForceMode::Acceleration     ? 10.0f
                             : c.mode == ForceMode::VelocityChange ? 2.0f
                                                                   : 1000.0f;
        if (c.relative)
            b.addRelativeForce({0, 0, amount}, c.mode);
        else
            b.addForce({amount, 0, 0}, c.mode);
        t.frame(kStep);
        EXPECT_NEAR(b.velocity().x, c.gain(mass), 1e-4f * c.gain(mass) + 1e-6f) << "mass " << mass;
        EXPECT_NEAR(b.velocity().z, 0.0f, 1e-5f);
        // The next mass is placed at the same origin, so this body has to be gone first. The
        // zero-length frame adds no time towards a step.
        Engine::current().destroy(o);
        t.frame(0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(
        ForceCase{"Force", ForceMode::Force, false, [](float m) { return 1000.0f / m * kStep; }},
        ForceCase{"Acceleration", ForceMode::Acceleration, false,
                  [](float) { return 10.0f * kStep; }},
        ForceCase{"Impulse", ForceMode::Impulse, false, [](float m) { return 1000.0f / m; }},
        ForceCase{"VelocityChange", ForceMode::VelocityChange, false, [](float) { return 2.0f; }},
        ForceCase{"RelativeAcceleration", ForceMode::Acceleration, true,
                  [](float) { return 10.0f * kStep; }},
        ForceCase{"RelativeImpulse", ForceMode::Impulse, true,
                  [](float m) { return 1000.0f / m; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, APushOffTheCentreOfMassAlsoTurnsTheBody) {
    world().setGravity(glm::vec3(0.0f));
    SceneObject& plank = object("Plank", glm::vec3(0.0f));
    PhysicsBody& b = body(plank, 10.0f);
    box(plank, {4, 0.2f, 1});
    // 10 on 10 kg gives 1 m/s upwards, and the 2 m lever arm turns the plank about +z, at close to
    // 1.5 rad/s for a uniform box. No frame is run, so the impulse has to show in the speeds at
    // once.
    b.addForceAtPosition({0, 10, 0}, {2, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(b.velocity().y, 1.0f, 1e-5f);
    EXPECT_GT(b.angularVelocity().z, 0.5f) << "the right end goes up";
    EXPECT_NEAR(b.pointVelocity({2, 0, 0}).y, 1.0f + 2.0f * b.angularVelocity().z, 1e-4f);
}

struct TippingCase {
    const char* name;
    friend void PrintTo(const TippingCase& c, std::ostream* os) { *os << c.name; }
    glm::vec3 centerOfMass;
    bool standsUp;
};

class Tipping : public PhysicsTest, public ::testing::WithParamInterface<TippingCase> {};

// A 1 x 3 x 1 box let go leaning 30 degrees on one edge: with its centre of mass in the middle
// it falls over; with it 0.2 m above its base, it rights itself.
TEST_P(Tipping, TheCentreOfMassDecidesWhetherALeaningBoxFalls) {
    ground();
    const float lean = glm::radians(30.0f);
    // The low edge touches the ground: its corner lies 0.5 sideways and 1.5 down from the middle.
    const float height = 0.5f * std::sin(lean) + 1.5f * std::cos(lean) + 0.01f;
    SceneObject& post = object("Post", {0, height, 0});
    post.transform().setRotation(glm::angleAxis(lean, glm::vec3(0, 0, 1)));
    PhysicsBody& b = body(post, 200.0f);
    box(post, {1, 3, 1});
    const glm::vec3 placed = post.transform().position();
    // At this lean the touching edge lies about 0.32 m to the +x side of the middle. A centre of
    // mass in the middle is already past that edge, so the box tips on over; 1.3 m lower it swings
    // out to x = 0.65, back over the base, and pulls the box upright.
    b.setCenterOfMass(GetParam().centerOfMass);
    EXPECT_EQ(post.transform().position(), placed);
    EXPECT_NEAR(glm::distance(b.worldCenterOfMass(),
                              placed + post.transform().rotation() * GetParam().centerOfMass),
                0.0f, 1e-5f);
    t.run(4.0);
    const float upright = glm::dot(post.transform().up(), glm::vec3(0, 1, 0));
    if (GetParam().standsUp) {
        EXPECT_GT(upright, 0.99f);
        EXPECT_NEAR(post.transform().position().y, 1.5f, 0.05f);
    } else {
        EXPECT_LT(upright, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Centres, Tipping,
                         ::testing::Values(TippingCase{"InTheMiddle", glm::vec3(0.0f), false},
                                           TippingCase{"LowDown", {0, -1.3f, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, ItKeepsTheLastTwoTickPosesForDrawingBetweenThem) {
    world().setGravity(glm::vec3(0.0f));
    SceneObject& o = object("Runner", glm::vec3(0.0f));
    PhysicsBody& b = body(o, 1.0f);
    box(o, glm::vec3(1.0f));
    b.setVelocity({5, 0, 0});
    t.frames(3, kStep);
    // The argument runs from 0, the pose one tick back, to 1, the latest pose. At 5 m/s a 0.02 s
    // tick covers 0.1 m, so 0.5 lies 0.05 m behind.
    EXPECT_EQ(b.interpolatedPosition(1.0f), o.transform().position());
    EXPECT_NEAR(b.interpolatedPosition(0.0f).x, o.transform().position().x - 0.1f, 1e-5f);
    EXPECT_NEAR(b.interpolatedPosition(0.5f).x, o.transform().position().x - 0.05f, 1e-5f);
}

TEST_F(PhysicsBodyTest, AnInvalidMassIsRefusedWithALineNamingTheBody) {
    SceneObject& o = object("Crate", glm::vec3(0.0f));
    PhysicsBody& b = body(o, 40.0f);
    b.setMass(0.0f);
    EXPECT_EQ(b.mass(), 40.0f);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back(),
              "PhysicsBody on \"Crate\": mass 0 is not above 0; it stays 40 kg");
}

}  // namespace
}  // namespace busway::test
