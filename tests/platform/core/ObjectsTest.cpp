/*
 * Checks the object model on a small test engine: references to destroyed objects, searches,
 * messages by method name, faults on empty references, copying of trees, and transforms. Two
 * scripts, Speaker and Listener, record the calls they get so that a test can compare them.
 * Destruction has two stages that several tests rely on: a marked object drops out of searches at
 * once, but references to it hold until the frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

struct Speaker : Script {
    BUSWAY_COMPONENT(Speaker)
    std::vector<std::string> heard;
    Ref<SceneObject> target;
    Ref<Speaker> peer;

    void SetSteerInput(float v) { heard.push_back("steer " + std::to_string(v)); }
    void Hello() { heard.push_back("hello"); }
    void onFrame() override {
        // With useTarget set and target left empty, this dereference brings about the fault that
        // one test expects.
        if (useTarget) target->setActive(true);
    }
    bool useTarget = false;

    // These strings are what sendMessage looks up and what the fault line prints for a field, so
    // renaming one changes the test's expected text.
    static void describe(Describe<Speaker>& d) {
        d.field("target", &Speaker::target);
        d.field("peer", &Speaker::peer);
        d.method("SetSteerInput", &Speaker::SetSteerInput);
        d.method("Hello", &Speaker::Hello);
    }
};

// Has Hello but not SetSteerInput, so the steering message must pass it by.
struct Listener : Script {
    BUSWAY_COMPONENT(Listener)
    int hellos = 0;
    void Hello() { ++hellos; }
    static void describe(Describe<Listener>& d) { d.method("Hello", &Listener::Hello); }
};

TEST(Objects, ARefToADestroyedObjectReadsAsNone) {
    test::TestEngine t;
    SceneObject& a = t.create("A");
    Ref<SceneObject> ref(&a);
    Ref<Speaker> component(&a.addComponent<Speaker>());
    t.engine().destroy(a);
    EXPECT_TRUE(ref) << "removed at the end of the frame, not before";
    t.frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Objects, FindsSeeOnlyActiveObjectsInHierarchyOrder) {
    test::TestEngine t;
    SceneObject& first = t.create("Car");
    first.setTag("Player");
    SceneObject& hidden = t.create("Hidden");
    hidden.setActive(false);
    // Active itself but under an inactive parent, which is enough to hide it from the ordinary
    // searches.
    SceneObject& inside = t.create("Car", &hidden);
    inside.setTag("Player");
    SceneObject& second = t.create("Second");
    SceneObject& nested = t.create("Car", &second);
    nested.setTag("Player");
    auto& speakerA = first.addComponent<Speaker>();
    auto& speakerB = nested.addComponent<Speaker>();
    speakerB.setEnabled(false);
    inside.addComponent<Speaker>();

    // Two active objects have this name; the one earlier in the hierarchy is returned.
    EXPECT_EQ(t.engine().find("Car"), &first);
    EXPECT_EQ(t.engine().find("Hidden/Car"), nullptr);
    EXPECT_EQ(t.engine().findPath("Hidden/Car"), &inside) << "paths for tools see inactive objects";
    EXPECT_EQ(t.engine().find("Second/Car"), &nested);
    EXPECT_EQ(t.engine().findAllWithTag("Player"), (std::vector<SceneObject*>{&first, &nested}));
    // A disabled component is still found by type.
    EXPECT_EQ(t.engine().findAllOfType<Speaker>(), (std::vector<Speaker*>{&speakerA, &speakerB}));

    first.setActive(false);
    // With the first Car switched off, the bare name reaches the one nested under Second, so a
    // search by name isn't limited to roots.
    EXPECT_EQ(t.engine().find("Car"), &nested);
    // No frame runs after this, so the checks below see the object while it is only marked.
    t.engine().destroy(nested);
    EXPECT_EQ(t.engine().find("Car"), nullptr) << "marked objects are not found";
    EXPECT_EQ(t.engine().findWithTag("Player"), nullptr);
}

TEST(Objects, SendMessageReachesEveryScriptThatHasTheMethod) {
    test::TestEngine t;
    SceneObject& o = t.create("Bus");
    auto& speaker = o.addComponent<Speaker>();
    auto& listener = o.addComponent<Listener>();
    auto& second = o.addComponent<Listener>();
    t.engine().sendMessage(o, "Hello");
    t.engine().sendMessage(o, "SetSteerInput", 1);  // an integer serves as a float
    // A name that no script has is passed over: the counts below are unchanged by it.
    t.engine().sendMessage(o, "NoSuchMethod");
    EXPECT_EQ(speaker.heard, (std::vector<std::string>{"hello", "steer 1.000000"}));
    EXPECT_EQ(listener.hellos, 1);
    EXPECT_EQ(second.hellos, 1);
}

TEST(Objects, AnEmptyRefAbandonsTheHookWithOneLineNamingScriptFieldAndObject) {
    test::TestEngine t;
    SceneObject& hud = t.create("Hud");
    auto& s = t.create("Pause", &hud).addComponent<Speaker>();
    s.useTarget = true;
    // Two frames give two faults, which shows that the script keeps being called after the first.
    t.frame();
    t.frame();
    const auto lines = Log::lines();
    // The object is named by its full path, "Hud/Pause", not just by its own name.
    const std::string expected =
        "Script fault: Speaker on \"Hud/Pause\" used the empty reference \"target\" in onFrame; "
        "the "
        "call was abandoned";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 2) << "once per abandoned call";
    EXPECT_EQ(Log::errorCount(), 2u);
}

TEST(Objects, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopies) {
    test::TestEngine t;
    SceneObject& outside = t.create("Outside");
    SceneObject& bus = t.create("Bus");
    SceneObject& door = t.create("Door", &bus);
    door.transform().setLocalPosition({1, 2, 3});
    auto& a = bus.addComponent<Speaker>();
    auto& b = door.addComponent<Speaker>();
    // Two references point inside the tree, one to an object and one to a component, and the third
    // points outside it, to cover both outcomes of the copy.
    a.target = &door;
    a.peer = &b;
    b.target = &outside;

    // glm's quaternion constructor takes w first, so this is no rotation.
    SceneObject& copy = t.engine().instantiate(bus, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_EQ(copy.transform().childCount(), 1u);
    SceneObject& copiedDoor = copy.transform().child(0).object();
    auto* ca = copy.get<Speaker>();
    auto* cb = copiedDoor.get<Speaker>();
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->target.get(), &copiedDoor);
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(cb->target.get(), &outside) << "references leaving the tree stay";
    // The door's local (1, 2, 3) is kept and the copy's root stands at (10, 0, 0), giving (11, 2,
    // 3).
    EXPECT_EQ(copiedDoor.transform().position(), glm::vec3(11, 2, 3));
    EXPECT_TRUE(ca->isLive());
}

TEST(Objects, SetParentKeepsTheWorldPose) {
    test::TestEngine t;
    SceneObject& parent = t.create("Parent");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    SceneObject& child = t.create("Child");
    // Two units along world +Z from the parent, an offset that the parent's yaw must turn when it
    // becomes local.
    child.transform().setPosition({5, 0, 2});
    child.transform().setParent(&parent.transform());
    const glm::vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 5, 1e-5);
    EXPECT_NEAR(world.z, 2, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().x, -2, 1e-5)
        << "+Z in the world is -X under a 90 degree yaw";
    // The child has left the list of roots, so only the parent remains there.
    EXPECT_EQ(t.scene().rootCount(), 1u);
}

TEST(Objects, EulerAnglesApplyZThenXThenY) {
    const glm::quat q = Transform::fromEuler({90, 90, 0});
    // Pitch down 90 then yaw 90: forward (+Z) first points down (-Y), and the yaw keeps it there.
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    // Tells the two orders apart: with yaw first, forward would turn to +X, the pitch about X
    // would leave it there, and y would be 0.
    EXPECT_NEAR(forward.y, -1, 1e-5);
    // The round trip keeps the X angle well short of 90 degrees, where different angle triples
    // describe the same rotation.
    const glm::vec3 angles = Transform::toEuler(Transform::fromEuler({30, 45, 60}));
    EXPECT_NEAR(angles.x, 30, 1e-3);
    EXPECT_NEAR(angles.y, 45, 1e-3);
    EXPECT_NEAR(angles.z, 60, 1e-3);
}

}  // namespace
}  // namespace busway
