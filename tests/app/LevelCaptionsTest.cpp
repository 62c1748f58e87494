// Each level's name and one-line objective, as the player reads them on both level selection
// screens and in the level's own objective dialog: written in three scenes, so they must agree.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/scenefile/BuildList.h"
#include "platform/ui/Text.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// The road's length: the selection screens show a button for every level of it, whether or not
// this build has its scene yet.
constexpr int kLevelsOnTheRoad = 14;

struct Caption {
    std::string name;
    std::string objective;
};

const std::string kGameAssets = BUSWAY_TEST_FIXTURES "/../../assets";

class LevelCaptions : public ::testing::Test {
  protected:
    LevelCaptions() { fs::create_directories(dataDir_); }
    ~LevelCaptions() override { fs::remove_all(dataDir_); }

    // The scene started on its own, as the game would start it.
    Engine& open(const std::string& scene) {
        SessionOptions options;
        options.assetsDir = kGameAssets;
        options.dataDir = dataDir_.string();
        options.startScene = scene;
        session_.reset();  // one engine at a time
        session_ = std::make_unique<GameSession>(options);
        if (!session_->start()) throw std::runtime_error("the scene " + scene + " did not start");
        session_->runFrames(1);
        return session_->engine();
    }

    static std::string textAt(Engine& engine, const std::string& path) {
        SceneObject* object = engine.findPath(path);
        if (!object) throw std::runtime_error("no object " + path);
        const Text* text = object->get<Text>();
        if (!text) throw std::runtime_error(path + " has no Text");
        return text->text();
    }

    // The captions on the buttons under `grid`, by level number.
    std::map<int, Caption> buttonsOf(const std::string& scene, const std::string& grid) {
        Engine& engine = open(scene);
        std::map<int, Caption> captions;
        for (int level = 1; level <= kLevelsOnTheRoad; ++level) {
            const std::string button = grid + "/Level" + std::to_string(level);
            captions[level] = {textAt(engine, button + "/Name"),
                               textAt(engine, button + "/Objective")};
            EXPECT_EQ(textAt(engine, button + "/Number"), std::to_string(level)) << button;
        }
        return captions;
    }

    const fs::path dataDir_ =
        fs::temp_directory_path() / ("busway-captions-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session_;
};

TEST_F(LevelCaptions, BothSelectionScreensAndEveryObjectiveDialogShowTheLevelsNameAndObjective) {
    const std::map<int, Caption> menu = buttonsOf("MainMenu", "Canvas/Levels/Grid");
    const std::map<int, Caption> modes = buttonsOf("LevelSelection", "Canvas/Grid");
    for (const auto& [level, caption] : menu) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_FALSE(caption.name.empty());
        EXPECT_FALSE(caption.objective.empty());
        EXPECT_EQ(caption.objective.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(modes.at(level).name, caption.name) << "the mode road's level selection";
        EXPECT_EQ(modes.at(level).objective, caption.objective)
            << "the mode road's level selection";
    }
    // Names and objectives tell the levels apart.
    for (const auto& [level, caption] : menu)
        for (const auto& [other, otherCaption] : menu)
            if (other > level) {
                EXPECT_NE(caption.name, otherCaption.name) << level << " and " << other;
                EXPECT_NE(caption.objective, otherCaption.objective) << level << " and " << other;
            }

    std::vector<std::string> errors;
    int dialogs = 0;
    for (const std::string& scene : loadBuildList(kGameAssets, errors)) {
        for (const auto& [level, caption] : menu) {
            if (scene != "Level" + std::to_string(level)) continue;
            SCOPED_TRACE(scene);
            Engine& engine = open(scene);
            const std::string window = "Level/Dialogs/Objective/Dialog/Window";
            EXPECT_EQ(textAt(engine, window + "/Title"), caption.name);
            EXPECT_EQ(textAt(engine, window + "/Message"), caption.objective);
            ++dialogs;
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(dialogs, 0) << "the build has level scenes";
}

}  // namespace
}  // namespace busway
