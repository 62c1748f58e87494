/*
 * Drives SceneManager with scenes made in code and checks when a load takes effect, what outlives
 * it and how a refusal ends. CodeSource stands in for scene files: parse() yields a named result
 * or an error, and build() turns that result into a scene with one Marker. The Markers append
 * their hooks to a shared list, which shows the order of teardown and creation. Requested loads
 * move forward as the tests run frames, while loadNow() gives the fixture its first scene at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// Shared by all Markers in call order, with entries such as "Level1:Level1Root.create". It
// outlives each test, so the fixture clears it.
std::vector<std::string> events;

struct Marker : Script {
    BUSWAY_COMPONENT(Marker)
    void onCreate() override {
        events.push_back(object().scene()->name() + ":" + object().name() + ".create");
    }
    void onDestroy() override {
        events.push_back(object().scene()->name() + ":" + object().name() + ".destroy");
    }
};

// Scenes made in code: one root named after the scene, carrying a Marker.
struct CodeSource : SceneSource {
    struct Parsed : ParsedScene {
        std::string name;
    };
    // A null result with the error filled in is a refusal, and the text ends up in the log line
    // that the last test expects.
    std::unique_ptr<ParsedScene> parse(const std::string& name, std::string& error) override {
        if (name == "Broken") {
            error = "scenes/Broken.json:3:7: unknown type \"Nope\"";
            return nullptr;
        }
        auto parsed = std::make_unique<Parsed>();
        parsed->name = name;
        return parsed;
    }
    std::unique_ptr<Scene> build(ParsedScene& parsed, const std::string& name, int index,
                                 std::string&) override {
        auto scene = std::make_unique<Scene>(name, index);
        // The cast relies on build() being handed a result of this source's own parse().
        scene->createObject(static_cast<Parsed&>(parsed).name + "Root").addComponent<Marker>();
        return scene;
    }
};

struct Loading : ::testing::Test {
    test::TestEngine t;
    // Refers into t, so it must be declared after it.
    SceneManager& scenes = t.engine().scenes();
    Loading() {
        events.clear();
        scenes.setSource(std::make_unique<CodeSource>());
        // The position is the build index, so Level1 is 2 and the last valid index is 3.
        scenes.setBuildList({"Startup", "Menu", "Level1", "Broken"});
        EXPECT_TRUE(scenes.loadNow("Startup"));
    }
};

TEST_F(Loading, AsyncProgressRunsOnAFixedScheduleAndWaitsForActivation) {
    auto op = scenes.loadAsync("Level1");
    // Set before the first frame, so the load cannot activate once its schedule has run out.
    op->allowActivation = false;
    std::vector<float> progress;
    // The three extra frames show that progress stays put after the schedule ends.
    for (int i = 0; i < LoadOperation::kFrames + 3; ++i) {
        t.frame();
        progress.push_back(op->progress());
    }
    // Each frame adds 0.09: the first gives 0.09, the fifth 0.45, and ten would give 0.9.
    EXPECT_FLOAT_EQ(progress[0], 0.09f);
    EXPECT_FLOAT_EQ(progress[4], 0.45f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f) << "holds at 0.9 while activation is not allowed";
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes.activeSceneName(), "Startup");

    // Drops what Startup recorded, so the comparison below covers the switch alone.
    events.clear();
    op->allowActivation = true;
    t.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes.activeSceneName(), "Level1");
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 2);
    // The old scene is gone before the new one's objects get their hooks.
    EXPECT_EQ(events, (std::vector<std::string>{"Startup:StartupRoot.destroy",
                                                "Level1:Level1Root.create"}));
}

TEST_F(Loading, ObjectsKeptAcrossLoadsSurviveAndAreStillFound) {
    SceneObject& manager = t.scene().createObject("AdsManager");
    t.engine().keepAcrossLoads(manager);
    scenes.load("Menu");
    EXPECT_EQ(scenes.activeSceneName(), "Startup") << "replaced at the end of the frame";
    t.frame();
    EXPECT_EQ(scenes.activeSceneName(), "Menu");
    // Comparing addresses proves it is the same object and not a new one of the same name.
    EXPECT_EQ(t.engine().find("AdsManager"), &manager);
    EXPECT_EQ(t.engine().find("StartupRoot"), nullptr);
    EXPECT_NE(t.engine().find("MenuRoot"), nullptr);
}

TEST_F(Loading, UnknownOrBrokenScenesAreRefusedAndTheCurrentSceneStays) {
    // CodeSource would build a scene for this name, so the refusal has to come from the build
    // list.
    scenes.load("../../etc/passwd");
    t.frame();
    EXPECT_TRUE(Log::contains(
        "Scene \"../../etc/passwd\" is not in the build list; the current scene stays"));
    auto op = scenes.loadAsync("Nowhere");
    // No frame has run since the request, so an unknown name must fail at once.
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());

    auto broken = scenes.loadAsync("Broken");
    // Broken is in the build list, so it goes through loading; the extra frame runs past the
    // schedule.
    t.frames(LoadOperation::kFrames + 1);
    EXPECT_TRUE(broken->isDone());
    EXPECT_FALSE(broken->succeeded());
    EXPECT_TRUE(Log::contains(
        "Scene \"Broken\" was refused:\nscenes/Broken.json:3:7: unknown type \"Nope\""));
    EXPECT_EQ(scenes.activeSceneName(), "Startup");
    // The index is beyond the four entries.
    scenes.load(7);
    t.frame();
    EXPECT_EQ(scenes.activeSceneName(), "Startup");
}

}  // namespace
}  // namespace busway
