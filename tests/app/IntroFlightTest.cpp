// The town levels' intro flights: each ends where the driving camera stands behind the default
// bus, so waiting the flight out hands over without a jump.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "level/GameplayScript.h"
#include "level/ObjectiveDialogScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/scenefile/BuildList.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

const std::string kIntroAssets = BUSWAY_TEST_FIXTURES "/../../assets";
constexpr const char* kFlight = "Level/IntroCamera/Flight";
constexpr const char* kDrivingCamera = "Level/DrivingCamera";

TEST(IntroFlight, EveryTownLevelFliesToTheDrivingCameraAndHandsOverAtTheEnd) {
    const fs::path dataDir =
        fs::temp_directory_path() / ("busway-intro-flight-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);
    std::vector<std::string> errors;
    int townLevels = 0;
    for (const std::string& scene : loadBuildList(kIntroAssets, errors)) {
        if (scene.rfind("Level", 0) != 0 || scene == "LevelSelection") continue;
        SCOPED_TRACE(scene);
        SessionOptions options;
        options.assetsDir = kIntroAssets;
        options.dataDir = dataDir.string();
        options.startScene = scene;
        auto session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->start());
        session->runFrames(1);
        Engine& engine = session->engine();
        if (!engine.find("Town")) continue;  // the stunt park's flights sweep over the park
        ++townLevels;

        SceneObject* flight = engine.findPath(kFlight);
        ASSERT_NE(flight, nullptr) << kFlight;
        const Animator* animator = flight->get<Animator>();
        ASSERT_NE(animator, nullptr);
        const AnimClip* clip = animator->currentClip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->endEvent, "mycameraon");
        EXPECT_GE(clip->duration, 4.0f);
        EXPECT_LE(clip->duration, 6.0f);

        engine.findOfType<ObjectiveDialogScript>()->OkButtonClicked();
        const auto framesOf = [&](double seconds) {
            return static_cast<std::int64_t>(seconds / session->frameDelta());
        };
        session->runFrames(framesOf(clip->duration - 0.1));
        GameplayScript& level = *engine.findOfType<GameplayScript>();
        EXPECT_FALSE(level.isGameStarted) << "the countdown waits for the flight";
        EXPECT_TRUE(engine.findPath("Level/IntroCamera")->activeSelf());
        session->runFrames(framesOf(0.2));
        EXPECT_TRUE(level.isGameStarted) << "the flight's end started the level";
        EXPECT_FALSE(engine.findPath("Level/IntroCamera")->activeSelf());

        const Transform& from = flight->transform();
        const Transform& to = engine.findPath(kDrivingCamera)->transform();
        EXPECT_LT(glm::distance(from.position(), to.position()), 0.1f);
        EXPECT_GT(glm::dot(from.forward(), to.forward()), std::cos(glm::radians(1.0f)));
    }
    EXPECT_EQ(townLevels, 10);
    fs::remove_all(dataDir);
}

}  // namespace
}  // namespace busway
