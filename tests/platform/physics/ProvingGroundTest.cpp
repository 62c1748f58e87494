/*
 * Runs tests on a whole scene loaded from a file: bodies at rest, passes through triggers, a
 * reload, and two runs compared bit by bit. Each run makes its own ProvingGround, which registers
 * types and placeholder assets, loads the scene and notes whether that worked. Objects are then
 * looked up by path, so the paths used here have to match the scene file.
 */
#include <cstring>

#include "platform/core/AssetRegistry.h"
#include "platform/core/SceneManager.h"
#include "platform/device/RegisterMediaTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/scenefile/SceneFileSource.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace busway::test {
namespace {

// The proving ground (tests/fixtures/physics): ground, a kerb, a ramp, a post, boxes and a ball,
// a gate and a bay trigger, a kinematic mover on a looping path through the bay, and a runner
// (a bus-sized box) that the tests push.
class ProvingGround {
  public:
    ProvingGround() {
        registerPhysicsTypes();
        registerDeviceAndMediaTypes();
        registerPlaceholderAssets();
        SceneManager& scenes = t.engine().scenes();
        scenes.setSource(std::make_unique<SceneFileSource>(
            std::string(BUSWAY_TEST_FIXTURES) + "/physics", std::vector<std::string>{kScene}));
        scenes.setBuildList({kScene});
        // Stored for the test to assert on, because GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor.
        loaded = scenes.loadNow(kScene);
    }

    // Dereferences the lookup at once, so the path has to exist. Look objects up again after a
    // reload, as earlier references belong to the old load.
    SceneObject& find(const char* path) { return *t.engine().findPath(path); }
    PhysicsBody& runner() { return *find("Runner").get<PhysicsBody>(); }

    static constexpr const char* kScene = "ProvingGround";
    TestEngine t;
    bool loaded = false;
};

TEST(ProvingGroundTest, ThingsComeToRestWhereTheyStandAndStayThere) {
    ProvingGround g;
    ASSERT_TRUE(g.loaded) << (Log::lines().empty() ? "" : Log::lines().back());
    g.t.run(2.0);
    std::vector<glm::vec3> settled;
    // This order has to be the child order of "Boxes", since the second pass compares child(i)
    // with settled[i].
    for (const char* path : {"Boxes/Box1", "Boxes/Box2", "Boxes/Box3", "Boxes/Box4", "Boxes/Ball"})
        settled.push_back(g.find(path).transform().position());
    EXPECT_NEAR(settled[0].y, 0.5f, 0.01f);
    EXPECT_NEAR(settled[3].y, 1.5f, 0.02f) << "stacked on Box3";
    EXPECT_NEAR(settled[4].y, 0.3f, 0.01f);
    g.t.run(5.0);
    for (std::size_t i = 0; i < settled.size(); ++i)
        EXPECT_LT(glm::distance(g.find("Boxes").transform().child(i).position(), settled[i]), 0.01f)
            << "no drift at rest, item " << i;
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST(ProvingGroundTest, TheMoverCrossesTheBayAndThePushedRunnerPassesTheGate) {
    ProvingGround g;
    ASSERT_TRUE(g.loaded);
    ContactProbe& bay = g.find("Triggers/Bay").addComponent<ContactProbe>();
    ContactProbe& gate = g.find("Triggers/Gate").addComponent<ContactProbe>();
    // The last frame has to find the mover outside the bay; a pass still open would leave one more
    // enter than exits.
    for (int frame = 0; frame < 300; ++frame) {
        g.runner().addForce({0, 0, 9}, ForceMode::Acceleration);
        g.t.frame();
    }
    EXPECT_GE(bay.count('E'), 1);
    EXPECT_EQ(bay.count('E'), bay.count('X')) << "each pass goes in and comes out";
    EXPECT_EQ(gate.count('E'), 1);
    EXPECT_EQ(gate.heard.front().other, g.find("Runner").get<BoxCollider>());
}

TEST(ProvingGroundTest, ASceneUnloadTakesItsBodiesAndCollidersOutOfTheWorld) {
    ProvingGround g;
    ASSERT_TRUE(g.loaded);
    g.t.run(1.0);
    ASSERT_TRUE(g.t.engine().scenes().loadNow(ProvingGround::kScene));
    // Switching the new ground off uncovers any older one left in the same place.
    g.find("Ground").get<BoxCollider>()->setEnabled(false);
    PhysicsWorld& world = g.t.engine().system<PhysicsWorld>();
    EXPECT_FALSE(world.raycast({30, 5, 30}, {0, -1, 0}, 10).has_value())
        << "no ground is left from the first load";
    const auto box = world.raycast({-4, 5, 12}, {0, -1, 0}, 10);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->body, g.find("Boxes/Box1").get<PhysicsBody>()) << "the new box, not the old";
    g.t.run(1.0);
    EXPECT_LT(g.find("Boxes/Box1").transform().position().y, 0.0f) << "it falls with no ground";
}

// Every body's pose, frame by frame, while the runner is pushed into the boxes.
std::vector<float> poseTrace() {
    ProvingGround g;
    // A non-fatal check, because GoogleTest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(g.loaded);
    std::vector<float> trace;
    for (int frame = 0; frame < 400; ++frame) {
        // Turns the runner one way for 45 frames and the other way for the next 45.
        const float steer = frame % 90 < 45 ? 1.0f : -1.0f;
        g.runner().addRelativeForce({0, 0, 9}, ForceMode::Acceleration);
        g.runner().addTorque({0, 0.3f * steer, 0}, ForceMode::Acceleration);
        g.t.frame();
        for (PhysicsBody* b : g.t.engine().findAllOfType<PhysicsBody>()) {
            const glm::vec3 p = b->transform().position();
            const glm::quat q = b->transform().rotation();
            // Seven floats per body. Two traces can be compared only while the bodies are listed
            // in the same order in both runs.
            trace.insert(trace.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    }
    return trace;
}

TEST(ProvingGroundTest, TwoRunsOfTheSameInputsGiveBitIdenticalPoses) {
    const std::vector<float> first = poseTrace();
    const std::vector<float> second = poseTrace();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    // Compares bits, so 0 and -0 count as different, which a comparison of floats would let pass.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The run was worth comparing: the runner (the last body) travelled.
    const std::size_t runnerZ = first.size() / 400 - 5;
    EXPECT_GT(glm::abs(first[first.size() - 5] - first[runnerZ]), 5.0f);
}

}  // namespace
}  // namespace busway::test
