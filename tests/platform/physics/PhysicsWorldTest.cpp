/*
 * Checks the physics world as a whole: how frame time is cut into fixed steps, which pairs of
 * colliders meet, and what a contact reports to each side. The tests build small scenes with the
 * fixture's helpers, run frames, and then read poses, the log and the probes' records.
 */
#include "platform/core/AssetRegistry.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace busway::test {
namespace {

using PhysicsWorldTest = PhysicsTest;

struct StepCounter : Script {
    BUSWAY_COMPONENT(StepCounter)
    std::vector<float> deltas;
    // Time::delta() read in here is the fixed step, not the length of the frame: 0.02 even inside
    // a frame of 1 s.
    void onPhysicsStep() override { deltas.push_back(Time::delta()); }
};

TEST_F(PhysicsWorldTest, StepsAreFixedAndALongFrameCatchesUpAtMostEightOfThem) {
    world().setGravity(glm::vec3(0.0f));
    SceneObject& o = object("Runner", glm::vec3(0.0f));
    PhysicsBody& b = body(o, 1.0f);
    box(o, glm::vec3(1.0f));
    StepCounter& steps = o.addComponent<StepCounter>();
    t.frame();  // starts the counter
    b.setVelocity({1, 0, 0});
    const float start = o.transform().position().x;
    steps.deltas.clear();

    // One second holds 50 steps of 0.02 s, of which eight may run.
    t.frame(1.0);
    EXPECT_EQ(steps.deltas, std::vector<float>(Time::kMaxStepsPerFrame, 0.02f));
    EXPECT_NEAR(o.transform().position().x - start, 8 * 0.02f, 1e-5f)
        << "the world moved one fixed step per call";

    steps.deltas.clear();
    // Half a step's worth of time. Had the other 42 steps been kept, some would run now; instead
    // it takes this frame and the next to make up one new step.
    t.frame(0.01);
    EXPECT_TRUE(steps.deltas.empty()) << "the backlog was dropped, not chased";
    t.frame(0.01);
    EXPECT_EQ(steps.deltas.size(), 1u);
}

TEST_F(PhysicsWorldTest, ALandingBoxHearsCollisionEnterOnceThoughItSettlesForSeconds) {
    SceneObject& floor = ground();
    ContactProbe& floorHears = probe(floor);
    SceneObject& crate = object("Crate", {0, 1.5f, 0});
    PhysicsBody& crateBody = body(crate, 20.0f);
    BoxCollider& crateCollider = box(crate, glm::vec3(1.0f));
    ContactProbe& crateHears = probe(crate);
    // The crate's underside starts 1 m up, so it lands after about 0.45 s and then has over 2 s of
    // resting contact in which a second enter could show up.
    t.run(3.0);

    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.01f) << "resting on the ground";
    ASSERT_EQ(crateHears.kinds(), "C");
    const Collision& hit = crateHears.collisions[0];
    EXPECT_EQ(hit.collider, floor.get<BoxCollider>());
    EXPECT_EQ(hit.body, nullptr);
    EXPECT_GT(hit.normal.y, 0.99f) << "pointing up, towards the crate";
    // The relative velocity is the hearer's own minus the other side's, and the normal points
    // towards the hearer, so the two sides of one contact get opposite signs.
    EXPECT_LT(hit.relativeVelocity.y, -3.0f) << "it came down at about 4.4 m/s";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f);
    ASSERT_EQ(floorHears.kinds(), "C");
    EXPECT_EQ(floorHears.collisions[0].collider, &crateCollider);
    EXPECT_EQ(floorHears.collisions[0].body, &crateBody);
    EXPECT_LT(floorHears.collisions[0].normal.y, -0.99f);
}

TEST_F(PhysicsWorldTest, AMeshOnABodyCollidesAsItsHull) {
    registerPlaceholderAssets();
    ground();
    SceneObject& crate = object("Crate", {0, 2, 0});
    body(crate, 20.0f);
    crate.addComponent<MeshCollider>().setMesh(MeshRef{"mesh/box"});
    t.run(2.0);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "resting on its face";
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(PhysicsWorldTest, AMeshColliderWithoutAMeshSaysSoAndCollidesWithNothing) {
    SceneObject& ramp = object("Ramp", glm::vec3(0.0f));
    ramp.addComponent<MeshCollider>().setMesh(MeshRef{"mesh/nothing"});
    t.frames(3);
    EXPECT_TRUE(
        Log::contains("MeshCollider on \"Ramp\" names \"mesh/nothing\", which has no mesh "
                      "data; it collides with nothing"));
    EXPECT_EQ(Log::errorCount(), 1u) << "one line, not one per attempt";
    EXPECT_FALSE(world().raycast({0, 5, 0}, {0, -1, 0}, 10).has_value());
}

TEST_F(PhysicsWorldTest, TwoKinematicBodiesOrAStaticAndAKinematicOneNeverCollide) {
    SceneObject& floor = ground();
    ContactProbe& floorHears = probe(floor);
    // A sinks 0.1 m into the ground and B covers half of A's width, so the silence comes from the
    // kinds of body and not from a gap.
    SceneObject& a = object("A", {0, 0.4f, 0});
    body(a, 100.0f, true);
    box(a, glm::vec3(1.0f));
    ContactProbe& aHears = probe(a);
    SceneObject& b = object("B", {0.5f, 0.4f, 0});
    body(b, 100.0f, true);
    box(b, glm::vec3(1.0f));
    t.run(0.5);
    EXPECT_EQ(floorHears.kinds(), "");
    EXPECT_EQ(aHears.kinds(), "");
}

TEST_F(PhysicsWorldTest, ShapesFollowTheObjectScaleAndCentre) {
    world().setGravity(glm::vec3(0.0f));
    SceneObject& zone = object("Zone", glm::vec3(0.0f));
    BoxCollider& trigger = box(zone, glm::vec3(1.0f), true);
    ContactProbe& zoneHears = probe(zone);
    SceneObject& ball = object("Ball", {3, 0, 0});
    body(ball, 1.0f, true);
    auto& sphere = ball.addComponent<SphereCollider>();
    sphere.setRadius(0.25f);

    t.frame(Time::kFixedDelta);
    EXPECT_EQ(zoneHears.kinds(), "") << "3 m apart";
    zone.transform().setLocalScale({4, 1, 1});  // the trigger now reaches x = 2
    t.frame(Time::kFixedDelta);
    EXPECT_EQ(zoneHears.kinds(), "") << "0.75 m short";
    // The ball's near side lies at 3 - 0.25 = 2.75, so a reach of 2.8 overlaps it by 0.05 m.
    trigger.setCenter({0.2f, 0, 0});  // 0.8 m along the scaled axis: it reaches 2.8
    t.frame(Time::kFixedDelta);
    EXPECT_EQ(zoneHears.kinds(), "E");
    sphere.setRadius(0.1f);  // the ball now starts at 2.9
    // With one step per frame the enter falls in one step and the exit in the next, which leaves
    // no step for a stay between them.
    t.frame(Time::kFixedDelta);
    EXPECT_EQ(zoneHears.kinds(), "EX");
}

}  // namespace
}  // namespace busway::test
