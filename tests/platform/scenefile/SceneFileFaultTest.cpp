/*
 * Feeds broken scene and prefab files to the loader and compares the whole error text, including
 * file, line, column and object path. Most cases are rows of one table: a single parameterized
 * test writes the row's files, loads the scene, and expects null plus exactly the listed lines.
 * Three separate tests cover text that the parser itself rejects and a file with several faults at
 * once. Columns are spelled out as numbers, so changing the layout of any test text means counting
 * them again.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/platform/scenefile/LoaderTestSupport.h"

namespace busway::test {
namespace {

// One row of the table: the files to write and the exact error they must give.
struct FaultCase {
    // Also becomes the test's name once other characters are replaced, so two rows must not differ
    // in punctuation alone.
    const char* what;
    std::string scene;
    // Prefab name to JSON text; empty for rows that need no prefab.
    std::map<std::string, std::string> prefabs;
    std::string expected;  // every line, sorted by place
};

// Line 3 holds a LoaderProbe with `fields`; its text starts at column 60.
std::string probeScene(const std::string& fields) {
    return "{\"objects\": [\n"
           "  {\"name\": \"Hud\", \"children\": [{\"name\": \"Time\"}, {\"name\": \"Wheel\"}, "
           "{\"name\": \"Button\"}, {\"name\": \"Button\"}]},\n"
           "  {\"name\": \"Level\", \"components\": [{\"type\": \"LoaderProbe\", " +
           fields + "}]}\n]}\n";
}

// Prefix of every message about the scene file, followed by line and column. Faults inside a
// prefab name the prefab's file instead and do not use it.
const std::string kAt = "assets/scenes/Test.json:";
// Object path for rows built with `probeScene`; the index counts from zero.
const std::string kLevel = "objects[1] \"Level\" > LoaderProbe";

class SceneFileFaultTest : public ::testing::TestWithParam<FaultCase> {
  protected:
    // Without the registration, LoaderProbe would itself be an unknown type and hide the fault
    // that a row is about.
    static void SetUpTestSuite() { registerLoaderTypes(); }
};

// A load with any fault gives no scene at all, not a partial one. Comparing the complete text also
// catches extra messages, such as a second report caused by the first fault.
TEST_P(SceneFileFaultTest, ReportsEachFaultAtItsPlace) {
    const FaultCase& c = GetParam();
    // Local to the test, so each row starts with its own folder and cannot see the prefabs of
    // another row.
    TempAssets assets;
    assets.scene("Test", c.scene);
    for (const auto& [name, text] : c.prefabs)
        assets.prefab(name, text);
    // "Other" is a valid target for `next` beside "Test"; the row that names "Levle9" fails
    // because it is on neither entry.
    SceneFileSource source(assets.dir(), {"Test", "Other"});
    std::string error;
    EXPECT_EQ(loadScene(source, "Test", error), nullptr);
    EXPECT_EQ(error, c.expected);
}

// An unknown or duplicate key is placed at the key, a bad value at the value. With fields starting
// at column 60, "cuont" is reported at 60, while `"count": ` takes nine characters and puts its
// value at 69. A bad element of `offset` is reported at the start of its array, column 70. The
// count 4294967306 is 2^32 + 10 and would become 10 if cut to 32 bits, so it must be refused. Two
// instances of the same faulty crate give one message, not two.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneFileFaultTest,
    ::testing::Values(
        FaultCase{
            "float beyond its type",
            probeScene(R"("speed": 1e39)"),
            {},
            kAt + "3:69: " + kLevel + ".speed: expected number, found 1e+39, out of its range"},
        FaultCase{
            "integer beyond its type",
            probeScene(R"("count": 1e20)"),
            {},
            kAt + "3:69: " + kLevel + ".count: expected integer, found 1e+20, out of its range"},
        FaultCase{"integer that would wrap",
                  probeScene(R"("count": 4294967306)"),
                  {},
                  kAt + "3:69: " + kLevel +
                      ".count: expected integer, found 4294967306, out of its range"},
        FaultCase{"vector element beyond a float",
                  probeScene(R"("offset": [0, -1e39, 0])"),
                  {},
                  kAt + "3:70: " + kLevel +
                      ".offset: expected array of 3 numbers, found -1e+39, out of its range"},
        FaultCase{"duplicate key",
                  probeScene(R"("count": 1, "count": 2)"),
                  {},
                  kAt + "3:72: duplicate key \"count\": its object already has one, and only one "
                        "is read"},
        FaultCase{"wrong value type",
                  probeScene(R"("count": "ten")"),
                  {},
                  kAt + "3:69: " + kLevel + ".count: expected integer, found a string"},
        FaultCase{"unknown field, close to one",
                  probeScene(R"("cuont": 3)"),
                  {},
                  kAt + "3:60: " + kLevel +
                      ": LoaderProbe has no field \"cuont\" (did you mean \"count\"?)"},
        FaultCase{"unknown field, far from all",
                  probeScene(R"("zzz": 1)"),
                  {},
                  kAt + "3:60: " + kLevel +
                      ": LoaderProbe has no field \"zzz\" (its fields: count, speed, label, "
                      "offset, target, list, mark, peer, onHit, spawn and 2 more)"},
        FaultCase{"unresolved reference, near miss",
                  probeScene(R"("target": "@Hud/Tme")"),
                  {},
                  kAt + "3:70: " + kLevel +
                      ".target: unresolved reference \"@Hud/Tme\": no object \"Tme\" under "
                      "\"Hud\" (did you mean \"Time\"?)"},
        FaultCase{"unresolved reference in a list",
                  probeScene(R"("list": ["@Hud/Time", "@Hud/Speedometer"])"),
                  {},
                  kAt + "3:82: " + kLevel +
                      ".list[1]: unresolved reference \"@Hud/Speedometer\": no object "
                      "\"Speedometer\" under \"Hud\" (its children: Time, Wheel, Button, Button)"},
        FaultCase{"unresolved root",
                  probeScene(R"("target": "@Nowhere")"),
                  {},
                  kAt + "3:70: " + kLevel +
                      ".target: unresolved reference \"@Nowhere\": no root object \"Nowhere\" "
                      "(roots: Hud, Level)"},
        FaultCase{"ambiguous reference",
                  probeScene(R"("target": "@Hud/Button")"),
                  {},
                  kAt + "3:70: " + kLevel +
                      ".target: ambiguous reference \"@Hud/Button\": 2 objects named \"Button\" "
                      "under \"Hud\""},
        FaultCase{"missing method",
                  probeScene(R"("onHit": [{"target": "@Level", "method": "Jump"}])"),
                  {},
                  kAt + "3:101: " + kLevel +
                      ".onHit[0].method: no method \"Jump\" on any component of \"Level\""},
        FaultCase{"wrong argument",
                  probeScene(R"("onHit": [{"target": "@Level", "method": "Say", "arg": 3}])"),
                  {},
                  kAt + "3:115: " + kLevel +
                      ".onHit[0].arg: the method takes a string, found an integer"},
        FaultCase{"missing asset",
                  probeScene(R"("clip": "audio/boom")"),
                  {},
                  kAt + "3:68: " + kLevel + ".clip: no audio clip asset named \"audio/boom\""},
        FaultCase{"scene not in the build list",
                  probeScene(R"("next": "Levle9")"),
                  {},
                  kAt + "3:68: " + kLevel + ".next: scene \"Levle9\" is not in the build list"},
        FaultCase{"object without the component",
                  probeScene(R"("mark": "@Hud/Time")"),
                  {},
                  kAt + "3:68: " + kLevel +
                      ".mark: unresolved reference \"@Hud/Time\": \"Time\" has no LoaderMark "
                      "component (it has: none)"},
        FaultCase{"component of another type",
                  probeScene(R"("mark": "@Level:LoaderProbe")"),
                  {},
                  kAt + "3:68: " + kLevel +
                      ".mark: \"@Level:LoaderProbe\" names a LoaderProbe; this takes a "
                      "LoaderMark"},
        FaultCase{"missing prefab in a field",
                  probeScene(R"("spawn": "prefab:ramp")"),
                  {},
                  kAt + "3:69: " + kLevel +
                      ".spawn: no prefab \"ramp\" (no file assets/prefabs/ramp.json)"},
        FaultCase{"unknown type",
                  R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbx"}]}]})",
                  {},
                  kAt + "1:52: objects[0] \"A\" > components[0]: unknown component type "
                        "\"LoaderProbx\" (did you mean \"LoaderProbe\"?)"},
        FaultCase{"unknown object key",
                  R"({"objects": [{"name": "A", "tga": "x"}]})",
                  {},
                  kAt + "1:28: objects[0] \"A\": unknown key \"tga\" (did you mean \"tag\"?)"},
        FaultCase{"missing prefab",
                  R"({"objects": [{"prefab": "crate", "name": "Box"}]})",
                  {{"crates", R"({"name": "crates"})"}},
                  kAt + "1:25: objects[0] \"Box\": no prefab \"crate\" (no file "
                        "assets/prefabs/crate.json) (did you mean \"crates\"?)"},
        FaultCase{"other version",
                  R"({"version": 2, "objects": []})",
                  {},
                  kAt + "1:13: unsupported scene file version 2 (this game reads version 1)"},
        FaultCase{
            "enabled on a plain component",
            R"({"objects": [{"name": "A", "components": [{"type": "LoaderMark", "enabled": false}]}]})",
            {},
            kAt + "1:66: objects[0] \"A\" > LoaderMark: LoaderMark has no \"enabled\" flag"},
        FaultCase{
            "deep in children",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "LoaderProbe", "speed": true}]}]}]})",
            {},
            kAt + "1:103: objects[0] \"A\" > children[0] \"B\" > LoaderProbe.speed: "
                  "expected number, found a bool"},
        FaultCase{"short transform vector",
                  R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
                  {},
                  kAt + "1:54: objects[0] \"A\" > transform.position: expected array of 3 "
                        "numbers, found an array"},
        FaultCase{"overrides that miss",
                  "{\"objects\": [{\"prefab\": \"crate\", \"overrides\": {\n"
                  "  \"lid/hinge\": {\"active\": false},\n"
                  "  \"lid:LoaderProbe\": {\"count\": 1},\n"
                  "  \"lid:LoaderMark\": {\"idd\": 2}}}]}",
                  {{"crate",
                    R"({"children": [{"name": "lid", "components": [{"type": "LoaderMark"}]}]})"}},
                  kAt +
                      "2:3: objects[0] \"crate\": override \"lid/hinge\": no object \"hinge\" "
                      "under \"crate/lid\" (its children: none)\n" +
                      kAt +
                      "3:3: objects[0] \"crate\": override \"lid:LoaderProbe\": \"lid\" has "
                      "no LoaderProbe component (it has: LoaderMark)\n" +
                      kAt +
                      "4:22: objects[0] \"crate\" > overrides[\"lid:LoaderMark\"]: "
                      "LoaderMark has no field \"idd\" (did you mean \"id\"?)"},
        FaultCase{"a fault inside a prefab",
                  R"({"objects": [{"prefab": "crate"}, {"prefab": "crate"}]})",
                  {{"crate", R"({"components": [{"type": "LoaderProbe", "count": "x"}]})"}},
                  "assets/prefabs/crate.json:1:50: \"crate\" > LoaderProbe.count: expected "
                  "integer, found a string"},
        FaultCase{"prefabs that hold each other",
                  R"({"objects": [{"prefab": "a"}]})",
                  {{"a", R"({"name": "a", "children": [{"prefab": "b"}]})"},
                   {"b", R"({"name": "b", "children": [{"prefab": "a"}]})"}},
                  "assets/prefabs/b.json:1:39: \"b\" > children[0] \"a\": prefab \"a\" contains "
                  "itself (a > b > a)"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        // GoogleTest needs unique names without spaces or punctuation, so "unknown field, close to
        // one" becomes "unknown_field__close_to_one".
        std::string name = info.param.what;
        // The cast matters because `std::isalnum` is undefined for negative values, which a plain
        // `char` can hold.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Only `parse` is called here, so no component types have to be registered: the text fails before
// anything is built.
TEST(SceneFileFaults, SyntaxErrorIsPlacedWhereTheParserStopped) {
    TempAssets assets;
    assets.scene("Test", "{\"objects\": [\n  {\"name\": \"A\",}\n]}\n");
    SceneFileSource source(assets.dir(), {"Test"});
    std::string error;
    EXPECT_EQ(source.parse("Test", error), nullptr);
    // Only the start is compared, since the rest is the JSON parser's own wording.
    EXPECT_TRUE(error.starts_with(kAt + "2:16: syntax error")) << error;
    // A syntax error must stay on one line, as the loader's messages are separated by newlines.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// 1e999 is beyond even a double, so parsing fails. The table's 1e39 fits a double and is refused
// later, when it is stored in a float field.
TEST(SceneFileFaults, NumberTooLargeIsPlacedAtItsText) {
    TempAssets assets;
    assets.scene("Test", "{\"objects\": [\n  {\"transform\": {\"position\": [1e999, 0, 0]}}\n]}\n");
    SceneFileSource source(assets.dir(), {"Test"});
    std::string error;
    EXPECT_EQ(source.parse("Test", error), nullptr);
    // The column is where the number begins: `[` is at 30 and `1e999` at 31.
    EXPECT_EQ(error, kAt + "2:31: number overflow parsing '1e999'");
}

TEST(SceneFileFaults, EveryFaultOfAFileIsReportedInOrder) {
    // A plain test has no suite fixture to do this, and it must also pass when run alone.
    registerLoaderTypes();
    TempAssets assets;
    // Mixes faults of different kinds: a reference that can be judged only against all the roots,
    // an unknown key, and an unknown component type.
    assets.scene("Test",
                 "{\"objects\": [\n"
                 "  {\"name\": \"B\", \"components\": [{\"type\": \"LoaderProbe\", \"target\": "
                 "\"@Gone\"}]},\n"
                 "  {\"name\": \"A\", \"colour\": 1, \"components\": [{\"type\": \"Nope\"}]}\n"
                 "]}\n");
    SceneFileSource source(assets.dir(), {"Test"});
    std::string error;
    EXPECT_EQ(loadScene(source, "Test", error), nullptr);
    // Messages follow their place in the file, whatever the kind of fault. "A" appears among the
    // roots although it has faults of its own, so one bad object does not cause false reports
    // about references to it. "colour" is close to no known key, so the message lists the keys
    // instead of suggesting one.
    EXPECT_EQ(error,
              kAt +
                  "2:66: objects[0] \"B\" > LoaderProbe.target: unresolved reference \"@Gone\": "
                  "no root object \"Gone\" (roots: B, A)\n" +
                  kAt +
                  "3:17: objects[1] \"A\": unknown key \"colour\" (an object has: name, tag, "
                  "active, transform, components, children)\n" +
                  kAt + "3:54: objects[1] \"A\" > components[0]: unknown component type \"Nope\"");
}

}  // namespace
}  // namespace busway::test
