// The town levels' intro flights: each ends where the driving camera stands behind the bus in
// use, so waiting the flight out hands over without a jump.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "level/GameplayScript.h"
#include "level/ObjectiveDialogScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "tests/app/LevelSessions.h"

namespace busway {
namespace {

constexpr const char* kIntroCamera = "Level/IntroCamera";
constexpr const char* kFlight = "Level/IntroCamera/Flight";
constexpr const char* kDrivingCamera = "Level/DrivingCamera";

// Lets the intro flight play out after the objective's OK and checks the hand-over at its end.
void waitOutTheIntro(GameSession& session) {
    Engine& engine = session.engine();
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
    // The driving camera waits behind the bus, its controller off, until the hand-over.
    const Transform& driving = engine.findPath(kDrivingCamera)->transform();
    const glm::vec3 handOverPosition = driving.position();
    const glm::vec3 handOverForward = driving.forward();
    engine.findOfType<ObjectiveDialogScript>()->OkButtonClicked();
    session.runFrames(framesOf(clip->duration - 0.1));
    const GameplayScript& level = *engine.findOfType<GameplayScript>();
    EXPECT_FALSE(level.isGameStarted) << "the countdown waits for the flight";
    EXPECT_TRUE(engine.findPath(kIntroCamera)->activeSelf());
    session.runFrames(framesOf(0.2));
    EXPECT_TRUE(level.isGameStarted) << "the flight's end started the level";
    EXPECT_FALSE(engine.findPath(kIntroCamera)->activeSelf());

    // Where the flight stopped is where the driving camera took over behind the bus in use.
    const Transform& flown = flight->transform();
    EXPECT_LT(glm::distance(flown.position(), handOverPosition), 0.01f);
    EXPECT_GT(glm::dot(flown.forward(), handOverForward), std::cos(glm::radians(0.1f)));
}

TEST(IntroFlight, EveryTownLevelFliesToTheDrivingCameraOfEveryBusAndHandsOverAtTheEnd) {
    int townLevels = 0;
    test::forEachLevelSession("intro-flight", [&](GameSession& session) {
        Engine& engine = session.engine();
        if (!engine.find("Town")) return;  // the stunt park's flights sweep over the park
        ++townLevels;

        const std::string scene = engine.activeScene()->name();
        for (int bus = 1; bus <= 4; ++bus) {
            SCOPED_TRACE("bus " + std::to_string(bus));
            session.store().setInt("SelectedVehicle", bus);
            ASSERT_TRUE(engine.scenes().loadNow(scene));
            session.runFrames(1);
            waitOutTheIntro(session);
        }
    });
    EXPECT_EQ(townLevels, 10);
}

}  // namespace
}  // namespace busway
