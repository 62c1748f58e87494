/*
 * Loads scene and prefab JSON from temporary assets and checks the objects that come out:
 * references, field values, prefab instances, overrides and additions. Each test hands its text to
 * `load`, which stores it as scene "Test" and builds it through the fixture's source; the test
 * then compares pointers and values in the result. Two tests go on to move the scene into the
 * engine and step a frame, to read the counters that its scripts keep. The prefab tests share two
 * prefab files, written by their fixture before the test body runs.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/platform/scenefile/LoaderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace busway::test {
namespace {

// Keeps the order in which `getAll` returns the marks, so a test can check by position which mark
// an override changed.
std::vector<int> markIds(const SceneObject& object) {
    std::vector<int> ids;
    for (LoaderMark* mark : object.getAll<LoaderMark>())
        ids.push_back(mark->id);
    return ids;
}

// Throws instead of returning null, so a missing child ends the test with its name in the message
// and callers can chain on the reference.
SceneObject& child(const SceneObject& object, std::string_view name) {
    Transform* found = object.transform().findChild(name);
    if (!found) throw std::runtime_error("no child " + std::string(name));
    return found->object();
}

class SceneFileBuildTest : public ::testing::Test {
  protected:
    // Component types must be registered before a scene names them. The derived prefab suite
    // inherits this, so the call is made once for each of the two suites.
    static void SetUpTestSuite() { registerLoaderTypes(); }

    // Each call writes "Test" again, so a test may load more than once. The checks here do not
    // stop the test, which is why callers assert that the result is not null before using it. A
    // successful load must also leave `error` empty.
    std::unique_ptr<Scene> load(const std::string& text) {
        assets_.scene("Test", text);
        std::string error;
        std::unique_ptr<Scene> scene = loadScene(source_, "Test", error);
        EXPECT_NE(scene, nullptr) << error;
        EXPECT_EQ(error, "");
        return scene;
    }

    TestEngine engine_;
    TempAssets assets_;
    // Built from `assets_.dir()`, so it has to be declared after `assets_`. "Other" is listed but
    // gets no file: a `next` field needs only a name from this list.
    SceneFileSource source_{assets_.dir(), {"Test", "Other"}};
};

TEST_F(SceneFileBuildTest, BindsForwardReferencesAndComponentsThenActivates) {
    // "First" points at objects that come later in the text, so its references can be bound only
    // once those objects exist. The suffix `#1` counts from zero among components of the named
    // type, which picks Child's second LoaderProbe, the one with count 2.
    std::unique_ptr<Scene> scene = load(R"({"version": 1, "objects": [
      {"name": "First", "components": [{"type": "LoaderProbe",
         "target": "@Later/Child", "mark": "@Later", "peer": "@Later/Child:LoaderProbe#1",
         "list": ["@.", "@./Own", null], "speed": 2.5, "offset": [1, 2, 3], "next": "Other",
         "onHit": [{"target": "@Later/Child", "method": "Say", "arg": "hello"},
                   {"target": "@Later/Child:LoaderProbe", "method": "Hit"}]}],
       "children": [{"name": "Own"}]},
      {"name": "Later", "tag": "Depot",
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "LoaderMark", "id": 3}],
       "children": [{"name": "Child", "components": [
         {"type": "LoaderProbe", "enabled": false}, {"type": "LoaderProbe", "count": 2}]}]},
      {"name": "Off", "active": false, "components": [{"type": "LoaderProbe"}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    // Loading only builds the scene; it becomes live when the engine takes it over below.
    EXPECT_FALSE(scene->isLive());
    ASSERT_EQ(scene->rootCount(), 3u);
    SceneObject& first = scene->root(0);
    SceneObject& later = scene->root(1);
    SceneObject& laterChild = child(later, "Child");
    auto* probe = first.get<LoaderProbe>();
    const std::vector<LoaderProbe*> childProbes = laterChild.getAll<LoaderProbe>();
    ASSERT_EQ(childProbes.size(), 2u);

    EXPECT_EQ(probe->target.get(), &laterChild);
    EXPECT_EQ(probe->mark.get(), later.get<LoaderMark>());
    EXPECT_EQ(probe->peer.get(), childProbes[1]);
    ASSERT_EQ(probe->list.size(), 3u);
    EXPECT_EQ(probe->list[0].get(), &first);
    EXPECT_EQ(probe->list[1].get(), &child(first, "Own"));
    // A null in a list keeps its place as an empty reference, so the list still has three entries.
    EXPECT_EQ(probe->list[2].get(), nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(probe->next.value, "Other");
    EXPECT_EQ(later.tag(), "Depot");
    EXPECT_EQ(later.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(later.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(later.transform().localScale(), glm::vec3(2));
    EXPECT_FALSE(childProbes[0]->enabled());
    EXPECT_FALSE(scene->root(2).activeSelf());

    // Ownership passes to the engine and `scene` is null from here on. `probe` and `childProbes`
    // stay usable because the objects themselves live on in the engine.
    engine_.engine().replaceActiveScene(std::move(scene));
    engine_.frame();
    EXPECT_EQ(probe->created, 1);
    EXPECT_EQ(probe->started, 1);
    // Its start ran the bound calls: "Say" on the first script that has it, "Hit" as typed.
    EXPECT_EQ(childProbes[0]->said, std::vector<std::string>{"hello"});
    // A disabled script still takes bound calls: both reached this probe, although it was never
    // enabled or started.
    EXPECT_EQ(childProbes[0]->hits, 1);
    EXPECT_EQ(childProbes[0]->enabledCount, 0);
    EXPECT_EQ(childProbes[0]->started, 0);
    EXPECT_EQ(childProbes[1]->started, 1);
    // Scripts on an inactive object are not even created, though `findPath` still finds the
    // object.
    EXPECT_EQ(engine_.engine().findPath("Off")->get<LoaderProbe>()->created, 0);
}

class PrefabBuildTest : public SceneFileBuildTest {
  protected:
    // Runs before each test, after the base fixture's members exist, so the prefab files are in
    // place when the test body loads a scene that names them.
    void SetUp() override {
        // The root's probe points inside its own prefab; the body's second mark is ":LoaderMark#1".
        assets_.prefab("bus", R"({"name": "bus", "components": [
          {"type": "LoaderProbe", "count": 1, "label": "prefab", "target": "@.",
           "list": ["@body", "@body/door"], "mark": "@body:LoaderMark#1", "peer": "@."}],
          "children": [{"name": "body", "components": [
            {"type": "LoaderMark", "id": 1}, {"type": "LoaderMark", "id": 2},
            {"type": "LoaderProbe", "target": "@./door", "peer": "@."}],
            "children": [{"name": "door"}]}]})");
        // A prefab holding an instance whose override points into the outer prefab.
        assets_.prefab("convoy", R"({"name": "convoy", "children": [
          {"prefab": "bus", "name": "Lead", "overrides": {":LoaderProbe": {"target": "@Tail"}}},
          {"name": "Tail"}]})");
    }
};

TEST_F(PrefabBuildTest, InstancesTakePrefabValuesThenOverridesAndAdditions) {
    // An override key is a path from the instance's root, then `:Type` and an optional index; an
    // empty path means the root. So `:LoaderProbe` is the probe on Bus1, and `body:LoaderMark#1`
    // is the second mark on body, whose id goes from 2 to 20. Paths use the prefab's names: the
    // door is addressed as `body/door` even though that same override renames it "hatch".
    std::unique_ptr<Scene> scene = load(R"({"objects": [
      {"name": "Depot"},
      {"prefab": "bus", "name": "Bus1", "tag": "Bus", "transform": {"position": [1, 2, 3]},
       "overrides": {
         ":LoaderProbe": {"count": 5, "list": ["@Depot"], "target": "@Depot"},
         "body:LoaderMark#1": {"id": 20},
         "body:LoaderProbe": {"target": "@."},
         "body/door": {"active": false, "name": "hatch"}},
       "add": [{"at": ".", "components": [{"type": "LoaderMark", "id": 7}]},
               {"at": "body", "children": [{"name": "Marker", "components": [
                 {"type": "LoaderProbe", "target": "@Depot", "peer": "@Bus1/body"}]}]}]},
      {"prefab": "bus", "name": "Bus2"},
      {"prefab": "convoy", "name": "C"}
    ]})");
    ASSERT_NE(scene, nullptr);
    SceneObject& depot = scene->root(0);
    SceneObject& bus1 = scene->root(1);
    SceneObject& bus2 = scene->root(2);
    SceneObject& body1 = child(bus1, "body");
    auto* probe1 = bus1.get<LoaderProbe>();

    EXPECT_EQ(bus1.tag(), "Bus");
    EXPECT_EQ(bus1.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(probe1->count, 5);
    // The override sets other fields of this probe but not `label`, so the prefab's value stays.
    EXPECT_EQ(probe1->label, "prefab");
    ASSERT_EQ(probe1->list.size(), 1u);  // replaced whole
    EXPECT_EQ(probe1->list[0].get(), &depot);
    EXPECT_EQ(probe1->target.get(), &depot);
    // The reference picks the mark by position, so changing that mark's id to 20 does not disturb
    // it.
    EXPECT_EQ(probe1->mark.get(), body1.getAll<LoaderMark>()[1]);
    EXPECT_EQ(probe1->peer.get(), probe1);
    EXPECT_EQ(markIds(body1), (std::vector<int>{1, 20}));
    EXPECT_EQ(markIds(bus1), std::vector<int>{7});
    // "@." in an override is the object holding the field.
    EXPECT_EQ(body1.get<LoaderProbe>()->target.get(), &body1);
    EXPECT_EQ(body1.get<LoaderProbe>()->peer.get(), probe1);
    SceneObject& hatch = child(body1, "hatch");
    EXPECT_FALSE(hatch.activeSelf());
    auto* marker = child(body1, "Marker").get<LoaderProbe>();
    // Additions are written in the scene, so their references start from the scene's roots, and
    // "@Depot" is found there.
    EXPECT_EQ(marker->target.get(), &depot);
    EXPECT_EQ(marker->peer.get(), body1.get<LoaderProbe>());

    // An instance without overrides has the prefab's values, bound to its own copies.
    SceneObject& body2 = child(bus2, "body");
    auto* probe2 = bus2.get<LoaderProbe>();
    EXPECT_EQ(probe2->count, 1);
    EXPECT_EQ(probe2->target.get(), &bus2);
    ASSERT_EQ(probe2->list.size(), 2u);
    EXPECT_EQ(probe2->list[0].get(), &body2);
    EXPECT_EQ(probe2->list[1].get(), &child(body2, "door"));
    // Still 2: the override that gave Bus1's mark the id 20 did not reach the prefab or this
    // instance.
    EXPECT_EQ(probe2->mark->id, 2);
    EXPECT_EQ(&probe2->mark->object(), &body2);
    EXPECT_EQ(body2.get<LoaderProbe>()->target.get(), &child(body2, "door"));
    EXPECT_EQ(body2.get<LoaderProbe>()->peer.get(), probe2);

    SceneObject& convoy = scene->root(3);
    // "Tail" is no root of the scene. The name is looked up among the children of the convoy
    // instance, because the override is written inside that prefab.
    EXPECT_EQ(child(convoy, "Lead").get<LoaderProbe>()->target.get(), &child(convoy, "Tail"));
}

TEST_F(PrefabBuildTest, PrefabFieldsHoldOneTemplateThatScriptsCopy) {
    const std::string text =
        R"({"objects": [{"name": "Spawner", "components": [{"type": "LoaderProbe", "spawn": "prefab:bus"}]}]})";
    std::unique_ptr<Scene> scene = load(text);
    ASSERT_NE(scene, nullptr);
    SceneObject* prefabRoot = scene->root(0).get<LoaderProbe>()->spawn.root.get();
    ASSERT_NE(prefabRoot, nullptr);
    EXPECT_EQ(prefabRoot->name(), "bus");
    // The second scene is a temporary that is gone after this statement, yet both loads give the
    // same pointer: the template is shared between scenes rather than built for each.
    EXPECT_EQ(load(text)->root(0).get<LoaderProbe>()->spawn.root.get(), prefabRoot);

    engine_.engine().replaceActiveScene(std::move(scene));
    // The template is not part of the active scene, so a search by name must not find it.
    EXPECT_EQ(engine_.engine().find("bus"), nullptr);
    SceneObject& copy = engine_.engine().instantiate(*prefabRoot);
    engine_.frame();
    EXPECT_EQ(copy.scene(), engine_.engine().activeScene());
    // The copy's own reference has to lead to the copy, not back to the template it was made from.
    EXPECT_EQ(copy.get<LoaderProbe>()->target.get(), &copy);
    EXPECT_EQ(copy.get<LoaderProbe>()->started, 1);
    // Only the copy's scripts ran. The template's stay uncreated, which keeps it fit for further
    // copies.
    EXPECT_EQ(prefabRoot->get<LoaderProbe>()->created, 0);
}

}  // namespace
}  // namespace busway::test
