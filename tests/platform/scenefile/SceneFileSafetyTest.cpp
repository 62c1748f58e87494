/*
 * Checks how the loader treats asset names, extreme nesting and the build list. Names are tested
 * first on their own and then through a source, where a refused name must produce an error and no
 * document. Nesting is tested both inside one file and through a chain of prefab files, each of
 * which must end in a reported fault. The build list tests cover order, bad entries, and a missing
 * or empty list.
 */
#include <gtest/gtest.h>

#include "platform/scenefile/AssetPaths.h"
#include "platform/scenefile/BuildList.h"
#include "tests/platform/scenefile/LoaderTestSupport.h"

namespace busway::test {
namespace {

TEST(AssetNames, OnlyPlainNamesBecomeFileNames) {
    // Expected answers for the two kinds of name. They differ only for "hud/level_hud": a prefab
    // may sit in a subfolder, a scene may not.
    struct Case {
        std::string name;
        bool scene, prefab;
    };
    // The name with a zero byte is built with an explicit length of 3; from the literal alone the
    // string would end after "a".
    const Case cases[] = {
        {"Level3", true, true},
        {"hud/level_hud", false, true},
        {"", false, false},
        {"..", false, false},
        {"../../etc/passwd", false, false},
        {"hud/../../x", false, false},
        {"/etc/passwd", false, false},
        {"a\\b", false, false},
        {"C:x", false, false},
        {std::string("a\0b", 3), false, false},
        {"hud//x", false, false},
        {"hud/", false, false},
        {"./x", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSafeAssetName(c.name, false), c.scene) << c.name;
        EXPECT_EQ(isSafeAssetName(c.name, true), c.prefab) << c.name;
    }
}

// A valid scene sits where each traversal would land, so only a refusal before any file is
// opened makes these fail.
TEST(SceneFileSafety, NamesThatLeaveTheScenesFolderAreRefused) {
    TempAssets assets;
    const std::string valid = R"({"objects": []})";
    assets.write("secret.json", valid);
    { std::ofstream(assets.top() / "outside.json") << valid; }
    assets.write("build.json", R"({"scenes": ["Test"]})");
    assets.scene("Test", valid);
    // The bad names are in the list given to the source, so being listed is not enough to get a
    // file opened.
    SceneFileSource source(assets.dir(), {"Test", "../secret", "../../outside", "/tmp/x"});
    for (const std::string name :
         {"../secret", "../../outside", "/tmp/x", "../../etc/passwd", "Test/../Test"}) {
        std::string error;
        EXPECT_EQ(source.parse(name, error), nullptr) << name;
        // The name has no entry in build.json to point at, so the message points at the `[` of its
        // list, column 12.
        EXPECT_EQ(error, "assets/build.json:1:12: scene \"" + name + "\" is not in the build list");
    }
    std::string error;
    // A plain name still parses from the same source, so the refusals above are not a source that
    // refuses everything.
    EXPECT_NE(source.parse("Test", error), nullptr) << error;
}

// Far deeper than any stack holds when each level is read by a recursive call.
TEST(SceneFileSafety, DeepNestingIsAFaultNotACrash) {
    TempAssets assets;
    constexpr int kDepth = 30000;
    std::string deep = "{\"objects\": [";
    // Each round opens an object and its children array; the later loop closes both with `]}`, and
    // the last `]}` closes the outer list and object.
    for (int i = 0; i < kDepth; ++i)
        deep += "{\"name\": \"a\", \"children\": [";
    deep += "{\"name\": \"leaf\"}";
    for (int i = 0; i < kDepth; ++i)
        deep += "]}";
    assets.scene("Deep", deep + "]}");
    // Every prefab in the chain is a different one, so the check for a prefab that contains itself
    // cannot stop it; only the depth limit can.
    constexpr int kChain = 10000;
    for (int i = 0; i < kChain; ++i)
        assets.prefab("p" + std::to_string(i), R"({"name": "link", "children": [{"prefab": "p)" +
                                                   std::to_string(i + 1) + "\"}]}");
    assets.prefab("p" + std::to_string(kChain), R"({"name": "end"})");
    assets.scene("Chain", R"({"objects": [{"prefab": "p0"}]})");
    SceneFileSource source(assets.dir(), {"Deep", "Chain"});
    const std::pair<const char*, const char*> cases[] = {
        {"Deep",
         "objects nest deeper than 64 levels here; this one and what it holds are left out"},
        {"Chain", "prefabs nest deeper than 16 levels (p0 > ... > p15 > p16)"},
    };
    // Looks for the fault inside the text rather than comparing all of it, and cuts the printed
    // error to 2000 characters.
    for (const auto& [scene, fault] : cases) {
        std::string error;
        EXPECT_EQ(loadScene(source, scene, error), nullptr) << scene;
        EXPECT_NE(error.find(fault), std::string::npos) << error.substr(0, 2000);
    }
}

// Unlike an unlisted name, this one has an entry to point at: "Level1" starts at column 32 of
// build.json.
TEST(SceneFileSafety, ListedSceneWithoutFileSaysWhereItIsListed) {
    TempAssets assets;
    assets.write("build.json", R"({"scenes": ["Startup", "Menu", "Level1"]})");
    SceneFileSource source(assets.dir(), {"Startup", "Menu", "Level1"});
    std::string error;
    EXPECT_EQ(source.parse("Level1", error), nullptr);
    EXPECT_EQ(error,
              "assets/build.json:1:32: scene \"Level1\" has no file assets/scenes/Level1.json");
}

TEST(BuildList, ReadsTheScenesInOrder) {
    TempAssets assets;
    assets.write("build.json", R"({"scenes": ["Startup", "Menu", "Level1"]})");
    std::vector<std::string> errors;
    EXPECT_EQ(loadBuildList(assets.dir(), errors),
              (std::vector<std::string>{"Startup", "Menu", "Level1"}));
    EXPECT_TRUE(errors.empty());
}

// Indexes in the messages count every entry of the array, bad ones included, so "../up" is
// `scenes[3]` although only one good name precedes it. The first "Startup" is kept and the repeat
// is reported.
TEST(BuildList, ReportsEveryBadEntryAndKeepsTheGoodOnes) {
    TempAssets assets;
    assets.write(
        "build.json",
        "{\"scenes\": [\"Startup\", 3, \"Startup\", \"../up\", \"Menu\"],\n \"extra\": true}");
    std::vector<std::string> errors;
    EXPECT_EQ(loadBuildList(assets.dir(), errors), (std::vector<std::string>{"Startup", "Menu"}));
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "assets/build.json:1:24: scenes[1]: expected a scene name, found an integer",
                  "assets/build.json:1:27: scenes[2]: \"Startup\" is listed twice (first as "
                  "scenes[0])",
                  "assets/build.json:1:38: scenes[3]: \"../up\" is not a scene name (a file "
                  "name under scenes/, without '/', '\\', ':' or \"..\")",
                  "assets/build.json:2:2: unknown key \"extra\" (a build list has: scenes)",
              }));
}

TEST(BuildList, MissingOrEmptyListIsAFault) {
    TempAssets assets;
    std::vector<std::string> errors;
    EXPECT_TRUE(loadBuildList(assets.dir(), errors).empty());
    EXPECT_EQ(errors,
              std::vector<std::string>{"assets/build.json:1:1: cannot read the build list"});

    assets.write("build.json", R"({"scenes": []})");
    // The vector is reused, so the first call's message must go before the next exact comparison.
    errors.clear();
    EXPECT_TRUE(loadBuildList(assets.dir(), errors).empty());
    EXPECT_EQ(errors, std::vector<std::string>{"assets/build.json:1:12: scenes: the list is empty "
                                               "(its first scene starts the game)"});
}

}  // namespace
}  // namespace busway::test
