/*
 * Covers the intro camera hand-over and three small scene scripts. In the intro tests a clip's end
 * event calls mycameraon, which stops the animator, starts the level and gives the view to the
 * driving camera; some tests call it directly instead. The later tests need only a bare engine,
 * and check a slowed animation, a revealed path and a circling camera.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "missions/CamRotate.h"
#include "missions/TestScript.h"
#include "missions/animstopscript.h"
#include "missions/testanimator.h"
#include "platform/anim/Animator.h"
#include "tests/level/LevelFixture.h"

namespace busway {
namespace {

// A level whose intro camera flies a one-second clip that ends in mycameraon.
class IntroCameraTest : public test::LevelTest {
  protected:
    void SetUp() override {
        load();
        SceneObject& intro = *level.animCam;
        animator = &intro.addComponent<Animator>();
        AnimClip fly;
        fly.name = "fly";
        fly.duration = 1.0f;
        // The event name has to match the method of the script added below to the same object,
        // since this is how the end of the flight reaches it.
        fly.endEvent = "mycameraon";
        fly.position = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(0.0f, 0.0f, 20.0f)}};
        animator->clips.clips.push_back(fly);
        intro.addComponent<animstopscript>();
        t.frame();
    }
    bool buttonsShown() const { return level.buttons[3]->activeSelf(); }

    Animator* animator = nullptr;
};

TEST_F(IntroCameraTest, WaitingTheIntroOutStartsTheLevel) {
    level.objective->OkButtonClicked();
    t.frame();
    ASSERT_TRUE(level.skip->activeSelf());
    // The margin of 0.2 s takes the one-second clip past its end, so its event has fired without
    // anyone pressing skip.
    t.run(1.2);
    EXPECT_TRUE(controller().isGameStarted);
    EXPECT_FALSE(level.skip->activeSelf());
    EXPECT_TRUE(buttonsShown());
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(level.camera->enabled());
    EXPECT_FALSE(level.animCam->activeSelf());

    // The countdown runs.
    const float left = controller().levelTime;
    t.run(1.0);
    EXPECT_LT(controller().levelTime, left - 0.9f);
}

TEST_F(IntroCameraTest, TheIntroWaitsBehindTheObjectiveDialog) {
    // Five real seconds are five times the clip's length. Had it been playing behind the dialog,
    // its end event would have disabled the animator and started the level.
    runReal(5.0);
    EXPECT_FALSE(controller().isGameStarted);
    EXPECT_TRUE(animator->enabled());
}

TEST_F(IntroCameraTest, MyCameraOnTwiceRepeatsItsEffectsAndSkipStaysHidden) {
    startDriving();
    t.frame();
    auto* handOver = level.animCam->get<animstopscript>();
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        // Undoing the effects before each call makes the second pass prove that they are applied
        // again, not merely left over from the first.
        controller().HideGameButtons();
        level.skip->setActive(true);
        handOver->mycameraon();
        EXPECT_FALSE(animator->enabled());
        EXPECT_TRUE(buttonsShown());
        EXPECT_FALSE(level.skip->activeSelf());
        EXPECT_TRUE(controller().isGameStarted);
    }
}

TEST_F(IntroCameraTest, OnTheDrivingCameraItSwitchesItsOwnControllerOn) {
    SceneObject& drivingCamera = level.camera->object();
    drivingCamera.addComponent<Animator>();
    // Here the script shares its object with the camera controller, so switching off the animator
    // must not leave the controller off as well.
    auto& handOver = drivingCamera.addComponent<animstopscript>();
    level.objective->OkButtonClicked();
    handOver.mycameraon();
    EXPECT_TRUE(level.camera->enabled());
    EXPECT_FALSE(drivingCamera.get<Animator>()->enabled());
}

TEST(SceneryScriptsTest, AnAnimatedPropPlaysSlowly) {
    test::TestEngine t;
    SceneObject& windmill = t.create("Windmill");
    auto& animator = windmill.addComponent<Animator>();
    windmill.addComponent<testanimator>();
    t.frame();
    EXPECT_FLOAT_EQ(animator.speed, 0.15f);
}

TEST(SceneryScriptsTest, TheHintButtonRevealsThePath) {
    test::TestEngine t;
    SceneObject& path = t.create("Path");
    path.setActive(false);
    auto& hint = t.create("HintButton").addComponent<TestScript>();
    hint.path = &path;
    t.frame();
    EXPECT_FALSE(path.activeSelf());
    hint.buttonClicked();
    EXPECT_TRUE(path.activeSelf());
}

TEST(SceneryScriptsTest, TheCirclingCameraStartsBehindTheTargetAndTurnsClockwise) {
    test::TestEngine t;
    SceneObject& target = t.create("Bus");
    target.transform().setPosition({3.0f, 1.0f, -2.0f});
    SceneObject& camera = t.create("CompleteCamera");
    camera.transform().setPosition({40.0f, 7.0f, 40.0f});
    auto& circle = camera.addComponent<CamRotate>();
    circle.target = &target;
    circle.distance = 5.0f;

    auto expectAt = [&](const glm::vec3& place) {
        EXPECT_NEAR(glm::distance(camera.transform().position(), place), 0.0f, 1e-3f);
        const glm::vec3 look = glm::normalize(target.transform().position() - place);
        // Both vectors have length one, so their dot product is 1 when the camera faces the
        // target. A tolerance of 1e-4 allows an error of about 0.8 degrees.
        EXPECT_NEAR(glm::dot(camera.transform().forward(), look), 1.0f, 1e-4f);
    };
    // A step of zero length shows the starting place: z is -2 + 5 = 3 and x is the target's 3. The
    // height stays the camera's own 7.
    t.frame(0.0);
    expectAt({3.0f, 7.0f, 3.0f});
    // The camera turns one radian per second, so this step is a quarter circle: x becomes 3 + 5 =
    // 8 and z returns to the target's -2.
    t.frame(glm::half_pi<double>());
    expectAt({8.0f, 7.0f, -2.0f});

    // Frozen game time holds it where it is.
    Time::setScale(0.0f);
    t.frame(0.5);
    t.frame(0.5);
    expectAt({8.0f, 7.0f, -2.0f});
}

}  // namespace
}  // namespace busway
