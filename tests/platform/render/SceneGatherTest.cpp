/*
 * Builds small object trees in a TestEngine, runs gatherScene() over them and checks the meshes
 * and camera views it lists. Objects made with drawn() carry a mesh renderer, and drawnPosition()
 * finds their entry again by the object's address. The alpha handed to gatherScene() matters to
 * the test with physics bodies, which needs frames to have run first. The parameterised cases
 * gather twice into one GatheredScene with an edit in between, so the second result has to match
 * the changed tree.
 */
#include "platform/render/SceneGather.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

class SceneGatherTest : public ::testing::Test {
  protected:
    // The position is local to `parent`, so a child's world position also depends on everything
    // above it.
    SceneObject& drawn(const std::string& name, const glm::vec3& position,
                       SceneObject* parent = nullptr) {
        SceneObject& o = t.create(name, parent);
        o.transform().setLocalPosition(position);
        o.addComponent<MeshRenderer>();
        return o;
    }
    glm::vec3 drawnPosition(const GatheredScene& scene, const SceneObject& o) {
        // The fourth column of a model matrix is its translation. A missing object fails the test
        // without ending it, and the zero vector only gives the caller something to compare.
        for (const GatheredScene::Mesh& m : scene.meshes)
            if (&m.renderer->object() == &o) return glm::vec3(m.model[3]);
        ADD_FAILURE() << o.name() << " was not gathered";
        return glm::vec3(0.0f);
    }

    test::TestEngine t;
    GatheredScene scene;
};

TEST_F(SceneGatherTest, AChildOfAMovedTurnedAndScaledParentIsDrawnAtItsWorldPose) {
    SceneObject& parent = drawn("Parent", {3.0f, 1.0f, -2.0f});
    parent.transform().setLocalEulerAngles({10.0f, 35.0f, -20.0f});
    // Uneven scale above a turned child shears it, and the negative factor mirrors it. No single
    // position, rotation and scale describes that, hence the comparison of whole matrices below.
    parent.transform().setLocalScale({2.0f, 0.5f, -1.5f});
    SceneObject& child = drawn("Child", {1.0f, 2.0f, 3.0f}, &parent);
    child.transform().setLocalEulerAngles({0.0f, -70.0f, 5.0f});
    child.transform().setLocalScale({0.25f, 3.0f, 1.0f});
    gatherScene(t.engine(), 1.0f, scene);
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_EQ(scene.meshes.size(), 2u);
    for (const GatheredScene::Mesh& m : scene.meshes) {
        const glm::mat4 expected = m.renderer->object().transform().localToWorld();
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(m.model[column][row], expected[column][row], 1e-5f)
                    << m.renderer->object().name() << " [" << column << "][" << row << "]";
    }
}

TEST_F(SceneGatherTest, ADynamicBodyAndItsChildrenAreDrawnBetweenTheLastTwoTicks) {
    // With no gravity the bus moves along x alone and the wheel's offset stays (1, 0, 0).
    t.engine().system<PhysicsWorld>().setGravity(glm::vec3(0.0f));
    SceneObject& bus = drawn("Bus", {0, 0, 0});
    SceneObject& wheel = drawn("Wheel", {1, 0, 0}, &bus);
    PhysicsBody& body = bus.addComponent<PhysicsBody>();
    SceneObject& lift = drawn("Lift", {0, 0, 5});
    lift.addComponent<PhysicsBody>().setKinematic(true);
    t.frame();
    body.setVelocity({10, 0, 0});
    t.frames(3);  // 0.0667 s: three ticks, a third of one left over

    const float alpha = t.engine().interpolationAlpha();
    // Near 0 or 1 the blended pose would coincide with one of the two ticks, and the test could
    // not tell blending from its absence.
    ASSERT_GT(alpha, 0.1f);
    ASSERT_LT(alpha, 0.9f);
    lift.transform().setPosition({0, 2, 5});  // code moves the kinematic one after the tick
    gatherScene(t.engine(), alpha, scene);

    const glm::vec3 expected = body.interpolatedPosition(alpha);
    EXPECT_LT(glm::distance(drawnPosition(scene, bus), expected), 1e-4f);
    // Ticks are 0.02 s, so at speed 10 the bus gains 0.2 a tick. A third of the way between the
    // last two it is about 0.13 behind its transform, well over the 0.05 asked for.
    EXPECT_GT(bus.transform().position().x - expected.x, 0.05f) << "behind the latest tick";
    // The wheel has no body of its own, so it must take the blended pose from its parent to stay
    // attached.
    EXPECT_LT(glm::distance(drawnPosition(scene, wheel), expected + glm::vec3(1, 0, 0)), 1e-4f);
    EXPECT_EQ(drawnPosition(scene, lift), glm::vec3(0, 2, 5)) << "kinematic: where code put it";
}

TEST_F(SceneGatherTest, CamerasComeInDrawOrderWithTheMainOneMarked) {
    const auto add = [&](const char* name, float depth, const char* tag, bool enabled = true) {
        SceneObject& o = t.create(name);
        o.setTag(tag);
        Camera& c = o.addComponent<Camera>();
        c.depth = depth;
        c.setEnabled(enabled);
        return &c;
    };
    add("Minimap", 2, "Untagged");
    // Lowest depth and the main tag, but disabled: it must not be chosen over the enabled "Main".
    add("Off", -5, "MainCamera", false);
    add("Overlay", 2, "Untagged");
    Camera* main = add("Main", 0, "MainCamera");
    add("Backdrop", -1, "Untagged");

    gatherScene(t.engine(), 1.0f, scene);
    std::vector<const Camera*> order;
    for (const GatheredScene::View& v : scene.views)
        order.push_back(v.camera);
    // Minimap and Overlay tie at depth 2, so the order of equals is compared against drawOrder()
    // as well.
    const std::vector<Camera*> expected = Camera::drawOrder();
    EXPECT_EQ(order, std::vector<const Camera*>(expected.begin(), expected.end()));
    // The value indexes `views` next, so a negative one has to stop the test here.
    ASSERT_GE(scene.mainView, 0);
    EXPECT_EQ(scene.views[scene.mainView].camera, main);
    EXPECT_EQ(Camera::main(), main);
}

// A small town: A with children A1 and A2, and B with B1, gathered before and after a change.
struct TreeChange {
    const char* name;
    friend void PrintTo(const TreeChange& c, std::ostream* os) { *os << c.name; }
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(SceneObject& a, SceneObject& b);
    const char* gathered;  // names in the order gathered
    glm::vec3 a1;          // where A1 is drawn, when it is
};

class SceneGatherAfter : public SceneGatherTest,
                         public ::testing::WithParamInterface<TreeChange> {};

TEST_P(SceneGatherAfter, TheChangeOfASubtree) {
    SceneObject& a = drawn("A", {10, 0, 0});
    drawn("A1", {1, 0, 0}, &a);
    drawn("A2", {2, 0, 0}, &a);
    SceneObject& b = drawn("B", {0, 0, 20});
    drawn("B1", {0, 1, 0}, &b);
    gatherScene(t.engine(), 1.0f, scene);
    // No frame runs between the change and the second gathering, so the change has to show at
    // once.
    GetParam().change(a, b);
    gatherScene(t.engine(), 1.0f, scene);
    std::string names;
    for (const GatheredScene::Mesh& m : scene.meshes)
        names += (names.empty() ? "" : " ") + m.renderer->object().name();
    EXPECT_EQ(names, GetParam().gathered);
    // This also keeps `a` from being touched in the case that destroyed it, where A1 is not
    // expected.
    if (names.find("A1") != std::string::npos) {
        EXPECT_EQ(drawnPosition(scene, a.transform().child(0).object()), GetParam().a1);
    }
}

// Switching A off removes its whole subtree, while switching off its renderer drops A alone. Under
// B, A comes after B1, and A1 stays at (11, 0, 0) although B sits at z 20: the new parent must not
// shift the world position.
INSTANTIATE_TEST_SUITE_P(
    SceneGather, SceneGatherAfter,
    ::testing::Values(
        TreeChange{"Unchanged", [](SceneObject&, SceneObject&) {}, "A A1 A2 B B1", {11, 0, 0}},
        TreeChange{
            "Disabled", [](SceneObject& a, SceneObject&) { a.setActive(false); }, "B B1", {}},
        TreeChange{"ItsRendererOff",
                   [](SceneObject& a, SceneObject&) { a.get<MeshRenderer>()->setEnabled(false); },
                   "A1 A2 B B1",
                   {11, 0, 0}},
        TreeChange{"Moved",
                   [](SceneObject& a, SceneObject&) {
                       // A1 follows with its local offset: (-4, 3, 0) + (1, 0, 0) = (-3, 3, 0).
                       a.transform().setLocalPosition({-4, 3, 0});
                   },
                   "A A1 A2 B B1",
                   {-3, 3, 0}},
        TreeChange{"MovedUnderAnother",
                   [](SceneObject& a, SceneObject& b) { a.transform().setParent(&b.transform()); },
                   "B B1 A A1 A2",
                   {11, 0, 0}},
        TreeChange{"Destroyed",
                   [](SceneObject& a, SceneObject&) { Engine::current().destroy(a); },
                   "B B1",
                   {}}));

}  // namespace
}  // namespace busway
