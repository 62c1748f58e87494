// The town levels' intro flights: each ends where the driving camera stands behind the default
// bus, so waiting the flight out hands over without a jump.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

#include "level/GameplayScript.h"
#include "level/ObjectiveDialogScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "tests/app/LevelSessions.h"

namespace busway {
namespace {

constexpr const char* kIntroCamera = "Level/IntroCamera";
constexpr const char* kFlight = "Level/IntroCamera/Flight";
constexpr const char* kDrivingCamera = "Level/DrivingCamera";

TEST(IntroFlight, EveryTownLevelFliesToTheDrivingCameraAndHandsOverAtTheEnd) {
    int townLevels = 0;
    test::forEachLevelSession("intro-flight", [&](GameSession& session) {
        Engine& engine = session.engine();
        if (!engine.find("Town")) return;  // the stunt park's flights sweep over the park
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

        const auto framesOf = [&](double seconds) {
            return static_cast<std::int64_t>(seconds / session.frameDelta());
        };
        engine.findOfType<ObjectiveDialogScript>()->OkButtonClicked();
        session.runFrames(framesOf(clip->duration - 0.1));
        const GameplayScript& level = *engine.findOfType<GameplayScript>();
        EXPECT_FALSE(level.isGameStarted) << "the countdown waits for the flight";
        EXPECT_TRUE(engine.findPath(kIntroCamera)->activeSelf());
        session.runFrames(framesOf(0.2));
        EXPECT_TRUE(level.isGameStarted) << "the flight's end started the level";
        EXPECT_FALSE(engine.findPath(kIntroCamera)->activeSelf());

        const Transform& from = flight->transform();
        const Transform& to = engine.findPath(kDrivingCamera)->transform();
        EXPECT_LT(glm::distance(from.position(), to.position()), 0.1f);
        EXPECT_GT(glm::dot(from.forward(), to.forward()), std::cos(glm::radians(1.0f)));
    });
    EXPECT_EQ(townLevels, 10);
}

}  // namespace
}  // namespace busway
