/*
 * Checks that edited scene and prefab files are loaded into a running session, and that a broken
 * edit leaves the running scene in place with the fault shown over it. The fixture builds a small
 * game on disk; a test starts the session, creates the `SceneHotReload`, edits a file, and then
 * calls `reloadIfChanged()` or `poll()`. Creating the reloader before the edit matters, since the
 * files as they stood then are what a change is measured against. Results are read back by looking
 * up root objects by name.
 */
#include "app/SceneHotReload.h"

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// The name tells one version of the scene from another. It is pasted into the JSON unescaped, so
// it must hold no quotes or backslashes.
std::string sceneWith(const std::string& rootName) {
    return R"({
  "version": 1,
  "objects": [
    { "prefab": "sign" },
    { "name": ")" +
           rootName + R"(" }
  ]
})";
}

// A one-scene game on a folder of its own, started headless; edits are stamped a second later
// than what they replace, so the change is seen however fast the test runs.
struct HotReload : ::testing::Test {
    // Declared first because `assets` is built from it, and because members are destroyed in
    // reverse order: the session goes before the folder does.
    test::TempFolder top;
    fs::path assets = top.path() / "assets";
    std::unique_ptr<GameSession> session;

    HotReload() {
        top.write("assets/build.json", R"({ "scenes": ["Town"] })");
        top.write("assets/scenes/Town.json", sceneWith("Before"));
        top.write("assets/prefabs/sign.json", R"({ "name": "Sign" })");
        SessionOptions options;
        options.assetsDir = assets.string();
        options.dataDir = (top.path() / "data").string();
        session = std::make_unique<GameSession>(options);
    }
    // The old time is read before the write replaces it. The file must already exist, as asking
    // for the time of a missing one throws.
    void edit(const fs::path& relative, const std::string& text) const {
        const fs::path file = assets / relative;
        const auto before = fs::last_write_time(file);
        top.write(fs::path("assets") / relative, text);
        fs::last_write_time(file, before + std::chrono::seconds(1));
    }
    // Asked of the engine on each call, since a reload puts another scene in place of the one
    // found earlier. Valid once the session has started.
    Scene& scene() { return *session->engine().activeScene(); }
};

TEST_F(HotReload, AChangedSceneFileIsLoadedInPlaceOfTheRunningScene) {
    ASSERT_TRUE(session->start());
    SceneHotReload reload(session->engine(), assets.string());
    // With nothing edited yet, the check reports no change.
    EXPECT_FALSE(reload.reloadIfChanged());

    edit("scenes/Town.json", sceneWith("After"));
    EXPECT_TRUE(reload.reloadIfChanged());
    EXPECT_EQ(scene().findRoot("Before"), nullptr);
    EXPECT_NE(scene().findRoot("After"), nullptr);
    EXPECT_TRUE(reload.refusal().empty());
}

TEST_F(HotReload, AChangedPrefabIsReadAgain) {
    ASSERT_TRUE(session->start());
    SceneHotReload reload(session->engine(), assets.string());
    // The scene file is left alone, so the new name can only come from reading the prefab again
    // through the scene's reference to it.
    edit("prefabs/sign.json", R"({ "name": "Signpost" })");
    EXPECT_TRUE(reload.reloadIfChanged());
    EXPECT_NE(scene().findRoot("Signpost"), nullptr);
}

TEST_F(HotReload, ABrokenChangeIsRefusedWithItsPlaceAndTheRunningSceneStays) {
    ASSERT_TRUE(session->start());
    SceneHotReload reload(session->engine(), assets.string());
    const struct {
        std::string text, place;
    } broken[] = {
        {"{\n  \"version\": 1,\n  \"objects\": [\n    { \"name\": \"After\", \"tag\": 7 }\n  ]\n}",
         "scenes/Town.json:4:31: "},  // a number where the tag's text goes
        {"{\n  \"version\": 1,\n  \"objects\": [\n    { \"name\": }\n  ]\n}",
         "scenes/Town.json:4:15: "},  // not JSON
    };
    // The two places differ, so the second pass also shows that a new refusal replaces the earlier
    // one.
    for (const auto& change : broken) {
        edit("scenes/Town.json", change.text);
        EXPECT_FALSE(reload.reloadIfChanged());
        EXPECT_NE(reload.refusal().find(change.place), std::string::npos) << reload.refusal();
        EXPECT_NE(scene().findRoot("Before"), nullptr);
    }
    // The faults are shown by a root object added to the scene that kept running, with the text
    // somewhere below it.
    SceneObject* shown = scene().findRoot(SceneHotReload::kFaultsObject);
    ASSERT_NE(shown, nullptr);
    const Text* faults = shown->getInChildren<Text>();
    ASSERT_NE(faults, nullptr);
    EXPECT_NE(faults->text().find(reload.refusal()), std::string::npos);

    // Mended, it loads, and the faults go with the scene they were shown over.
    edit("scenes/Town.json", sceneWith("Mended"));
    EXPECT_TRUE(reload.reloadIfChanged());
    EXPECT_NE(scene().findRoot("Mended"), nullptr);
    EXPECT_EQ(scene().findRoot(SceneHotReload::kFaultsObject), nullptr);
    EXPECT_TRUE(reload.refusal().empty());
}

TEST_F(HotReload, PollingLooksAtTheFilesAtMostEveryHalfSecondOfRealTime) {
    ASSERT_TRUE(session->start());
    SceneHotReload reload(session->engine(), assets.string());
    // The time is passed in, so the test waits for nothing. This first poll starts the interval;
    // the one half an interval later leaves the edit unread, and the one a full interval later
    // loads it.
    reload.poll(1.0);
    edit("scenes/Town.json", sceneWith("After"));
    reload.poll(1.0 + SceneHotReload::kPollSeconds / 2);
    EXPECT_NE(scene().findRoot("Before"), nullptr);
    reload.poll(1.0 + SceneHotReload::kPollSeconds);
    EXPECT_NE(scene().findRoot("After"), nullptr);
}

}  // namespace
}  // namespace busway
