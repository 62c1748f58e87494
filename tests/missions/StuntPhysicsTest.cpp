/*
 * Runs the stunt-level scripts inside a loaded level and checks what they do to the bus, the
 * driving buttons, the camera and the level's outcome. A shared fixture supplies a floating bus
 * with a "Player" collider, and the fixtures derived from it add a pausable body with a stunt
 * trigger, or a finish zone with a main camera. The tests call the trigger hooks directly instead
 * of driving the bus into a zone, then advance physics steps or seconds and read the state back.
 * Component setup is followed by a frame before the hooks are called in most tests.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "missions/CanonHitScript.h"
#include "missions/RigidbodyPause.h"
#include "missions/StuntFinalPosition.h"
#include "missions/StuntFreezeZone.h"
#include "missions/canoncompleteScript.h"
#include "missions/rampspawn.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "tests/level/LevelFixture.h"
#include "tests/level/TriggerTestSupport.h"

namespace busway {
namespace {

// Compares whole lines, so a longer log line that merely includes the text does not count.
bool logged(const std::string& line) {
    for (const std::string& l : Log::lines())
        if (l == line) return true;
    return false;
}

// The running level with a bus on a body that floats (no gravity), its collider tagged "Player",
// and the reset button among the driving buttons.
class StuntPhysicsTest : public test::LevelTest {
  protected:
    // Fixed here because the cannon test divides the push by it to work out the speed gained in
    // each step.
    static constexpr float kBusMass = 10000.0f;

    // The level has to be loaded before anything is created or the controller is touched. Derived
    // fixtures call this first, since they build on the bus and the level it sets up.
    void SetUp() override {
        load();
        reset = &t.create("Reset");
        controller().GameButtons.push_back(reset);
        controller().resetbutton = reset;
        bus = &t.create("Bus");
        bus->transform().setPosition({0.0f, 50.0f, 0.0f});
        body = &bus->addComponent<PhysicsBody>();
        body->setMass(kBusMass);
        // Falling would add to the vertical speed and move the bus, which the freeze test compares
        // with 4 and with a held position.
        body->setUseGravity(false);
        busCollider = &test::taggedCollider(t, "BusBody", "Player", bus);
        startDriving();
        t.frame();
    }
    // Delivers the exit hook without any real overlap, so the positions of the two objects do not
    // matter.
    void exitTrigger(SceneObject& receiver, Collider& other) {
        t.engine().callTriggerHook(receiver, kHookTriggerExit, other);
    }
    // Physics frames of exactly one step each.
    void steps(int count) { t.frames(count, Time::kFixedDelta); }
    // One button, the one at index 3, stands for the whole driving group.
    bool buttonsShown() const { return level.buttons[3]->activeSelf(); }

    SceneObject* reset = nullptr;
    SceneObject* bus = nullptr;
    PhysicsBody* body = nullptr;
    BoxCollider* busCollider = nullptr;
};

TEST_F(StuntPhysicsTest, TheCannonPushesEveryStepInsideAndStopsAtOnceOutside) {
    // The cannon faces +x, so it pushes towards -x; far from the bus, so only the calls below
    // tell it where the bus is.
    SceneObject& cannon = t.create("Cannon");
    cannon.transform().setPosition({200.0f, 0.0f, 0.0f});
    cannon.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& push = cannon.addComponent<CanonHitScript>();
    push.car = body;
    t.frame();
    // Speed gained in one step under a constant force: acceleration (push / mass) times the step
    // length. Five steps must therefore give five times this value, along -x.
    const float perStep = CanonHitScript::kPush / kBusMass * Time::kFixedDelta;

    test::enterTrigger(t, cannon, *busCollider);
    EXPECT_TRUE(push.iscanon);
    EXPECT_TRUE(logged("canon hit"));
    steps(5);
    EXPECT_NEAR(body->velocity().x, -5.0f * perStep, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-3f);

    exitTrigger(cannon, *busCollider);
    EXPECT_FALSE(push.iscanon);
    // Five more steps after the exit must leave the speed exactly where it was: a push that
    // lingered would raise it.
    steps(5);
    EXPECT_NEAR(body->velocity().x, -5.0f * perStep, 1e-3f);
}

// Checks the tag on both hooks. A "sitcar" collider entering must not start the push, and the same
// collider leaving must not end a push that the player started.
TEST_F(StuntPhysicsTest, TheCannonIgnoresWhatIsNotThePlayer) {
    SceneObject& cannon = t.create("Cannon");
    auto& push = cannon.addComponent<CanonHitScript>();
    push.car = body;
    t.frame();
    BoxCollider& cabin = test::taggedCollider(t, "Cabin", "sitcar");
    test::enterTrigger(t, cannon, cabin);
    EXPECT_FALSE(push.iscanon);
    // Only the player leaving ends the push.
    test::enterTrigger(t, cannon, *busCollider);
    exitTrigger(cannon, cabin);
    EXPECT_TRUE(push.iscanon);
}

// The untagged collider goes first, while the buttons are still up, so a zone that ignored tags
// would be caught. The cannon's end is not the end of the level, hence the last check.
TEST_F(StuntPhysicsTest, TheCannonsEndZoneTakesTheButtonsAway) {
    SceneObject& end = t.create("CannonEnd");
    end.addComponent<canoncompleteScript>();
    t.frame();
    test::enterTrigger(t, end, test::taggedCollider(t, "Traffic", "Untagged"));
    EXPECT_TRUE(buttonsShown());
    test::enterTrigger(t, end, *busCollider);
    EXPECT_FALSE(buttonsShown());
    EXPECT_FALSE(controller().isGameComplete);
}

TEST_F(StuntPhysicsTest, ARampAppearsTenUnitsAheadWithTheSameRotationWhateverTheHeading) {
    SceneObject& ramp = t.create("RampTemplate");
    ramp.setActive(false);
    SceneObject& button = t.create("RampButton");
    auto& spawn = button.addComponent<rampspawn>();
    spawn.mycar = bus;
    spawn.ramp.root = &ramp;
    // The copy keeps this fixed roll of 55.5475 degrees; the bus's heading moves the ramp but does
    // not turn it.
    const glm::quat fixed = Transform::fromEuler({0.0f, 0.0f, 55.5475f});

    for (float heading : {0.0f, 90.0f, 215.0f}) {
        SCOPED_TRACE(heading);
        bus->transform().setEulerAngles({0.0f, heading, 0.0f});
        // Root objects are counted from 0 and a new one is appended, so the count before the click
        // is also the index of the copy afterwards.
        const std::size_t before = t.scene().rootCount();
        spawn.rampspawnclicked();
        ASSERT_EQ(t.scene().rootCount(), before + 1);
        const Transform& copy = t.scene().root(before).transform();
        // With the bus at (0, 50, 0) and a heading of 90 degrees, forward is +x and the ramp
        // belongs at (10, 50, 0).
        const glm::vec3 expected = bus->transform().position() + 10.0f * bus->transform().forward();
        EXPECT_NEAR(glm::distance(copy.position(), expected), 0.0f, 1e-4f);
        // A quaternion and its negative describe the same rotation, so the dot product may come
        // out as 1 or -1; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(copy.rotation(), fixed)), 1.0f, 1e-5f);
    }
}

// Freezing has to save the velocities before the body turns kinematic, and releasing has to give
// them back, or the bus would resume from a standstill.
TEST_F(StuntPhysicsTest, TheFreezeSwitchHoldsTheBusAndLetsItCarryOn) {
    auto& pause = bus->addComponent<RigidbodyPause>();
    body->setVelocity({3.0f, 4.0f, 0.0f});
    body->setAngularVelocity({0.0f, 0.5f, 0.0f});
    steps(1);

    pause.isstunt = true;
    // The flag is only a request; the component acts on it in a later step, which is why one step
    // runs after each change.
    steps(1);
    EXPECT_TRUE(pause.m_pausedState);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(pause.m_velocity.y, 4.0f, 1e-3f);
    const glm::vec3 held = bus->transform().position();
    steps(20);
    EXPECT_NEAR(glm::distance(bus->transform().position(), held), 0.0f, 1e-4f);

    pause.isstunt = false;
    steps(1);
    EXPECT_FALSE(pause.m_pausedState);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-2f);
    EXPECT_NEAR(body->velocity().y, 4.0f, 1e-2f);
    EXPECT_NEAR(body->angularVelocity().y, 0.5f, 1e-2f);
    // A single step after the release already lifts the bus above the held height, so the restored
    // velocity moves it and is not just stored.
    EXPECT_GT(bus->transform().position().y, held.y);
}

// The zone is handed no reference to the pause component and has to reach it by itself. With a
// hold of 1 s, the flag is still set at 0.9 s and cleared by 1.1 s; entering again must not set it
// a second time.
TEST_F(StuntPhysicsTest, AFreezeZoneHangsTheBusForItsTimeOnce) {
    auto& pause = bus->addComponent<RigidbodyPause>();
    SceneObject& zone = t.create("FreezeZone");
    auto& freeze = zone.addComponent<StuntFreezeZone>();
    freeze.holdSeconds = 1.0f;
    t.frame();

    test::enterTrigger(t, zone, *busCollider);
    EXPECT_TRUE(pause.isstunt);
    t.run(0.9);
    EXPECT_TRUE(pause.isstunt);
    t.run(0.2);
    EXPECT_FALSE(pause.isstunt);

    test::enterTrigger(t, zone, *busCollider);
    EXPECT_FALSE(pause.isstunt);
}

// Here the bus is the receiver of the hook and the "stunt" collider is what it meets, the reverse
// of the zone tests.
class StuntCameraTest : public StuntPhysicsTest {
  protected:
    void SetUp() override {
        StuntPhysicsTest::SetUp();
        pause = &bus->addComponent<RigidbodyPause>();
        trigger = &test::taggedCollider(t, "JumpTrigger", "stunt");
        t.frame();
    }
    bool following() const { return level.camera->smoothFollow.followVelocity; }

    RigidbodyPause* pause = nullptr;
    BoxCollider* trigger = nullptr;
};

// Brackets each change in time, counted from the hook. The camera still follows at 0.35 s and has
// let go by 0.45 s; it is still free at 1.85 s and follows again by 1.95 s, when reset returns
// too.
TEST_F(StuntCameraTest, AJumpHidesResetReleasesTheCameraAndBringsBothBack) {
    // Set by hand so that the later loss of following is a real change.
    level.camera->smoothFollow.followVelocity = true;
    test::enterTrigger(t, *bus, *trigger);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FALSE(reset->activeSelf());

    t.run(0.35);
    EXPECT_TRUE(following());
    t.run(0.1);
    EXPECT_FALSE(following());
    t.run(1.4);
    EXPECT_FALSE(following());
    EXPECT_FALSE(reset->activeSelf());
    t.run(0.1);
    EXPECT_TRUE(following());
    EXPECT_TRUE(reset->activeSelf());
    EXPECT_EQ(Time::scale(), 1.0f);
}

TEST_F(StuntCameraTest, ThePausedGameHoldsTheSequenceAndItsEndSetsNormalTime) {
    test::enterTrigger(t, *bus, *trigger);
    t.run(0.5);
    ASSERT_FALSE(following());
    controller().PauseButton();
    // Ten real seconds is far longer than the whole sequence of about two, so it would have
    // finished here if the pause did not hold it.
    runReal(10.0);
    EXPECT_FALSE(following());
    EXPECT_FALSE(reset->activeSelf());

    controller().ResumeButton();
    // Slowed time is put back to normal when the sequence ends.
    Time::setScale(0.5f);
    t.run(1.0);
    EXPECT_FALSE(following());
    t.run(2.0);
    EXPECT_TRUE(following());
    EXPECT_EQ(Time::scale(), 1.0f);
}

// The buttons are taken at 1 s, in the middle of the sequence. Its end must still give the camera
// back, but must not bring reset back on its own.
TEST_F(StuntCameraTest, ResetStaysAwayOnceATaskHasTakenTheButtons) {
    test::enterTrigger(t, *bus, *trigger);
    t.run(1.0);
    controller().HideGameButtons();
    t.run(1.5);
    EXPECT_TRUE(following());
    EXPECT_FALSE(reset->activeSelf());
}

TEST_F(StuntCameraTest, OnlyStuntTriggersStartTheSequence) {
    BoxCollider& ring = test::taggedCollider(t, "Ring", "basket");
    test::enterTrigger(t, *bus, ring);
    EXPECT_TRUE(ring.enabled());
    EXPECT_TRUE(reset->activeSelf());
}

class StuntFinishTest : public StuntPhysicsTest {
  protected:
    void SetUp() override {
        StuntPhysicsTest::SetUp();
        // The finish is given no reference to the camera, so the driving camera is set up as the
        // scene's main camera before the finish is added.
        SceneObject& drivingCamera = level.camera->object();
        drivingCamera.setTag("MainCamera");
        drivingCamera.addComponent<Camera>();
        finish = &t.create("Finish");
        finish->addComponent<StuntFinalPosition>();
        t.frame();
    }
    SceneObject* finish = nullptr;
};

TEST_F(StuntFinishTest, TheBusArrivingCompletesTheLevel) {
    // Without a target to begin with, the later check that it was cleared would prove nothing.
    ASSERT_TRUE(level.camera->target);
    test::enterTrigger(t, *finish, *busCollider);
    EXPECT_TRUE(controller().isGameComplete);
    EXPECT_FALSE(level.camera->target);
    EXPECT_FALSE(buttonsShown());
}

TEST_F(StuntFinishTest, AFinishReachedAfterFailureDoesNothing) {
    controller().LevelFailed();
    // Shown again after the failure so that a finish which still acted would be noticed by hiding
    // them.
    controller().ShowGameButtons();
    test::enterTrigger(t, *finish, *busCollider);
    EXPECT_FALSE(controller().isGameComplete);
    EXPECT_TRUE(buttonsShown());
}

TEST_F(StuntFinishTest, OnlyThePlayerFinishes) {
    test::enterTrigger(t, *finish, test::taggedCollider(t, "Cabin", "sitcar"));
    EXPECT_FALSE(controller().isGameComplete);
    EXPECT_TRUE(buttonsShown());
}

}  // namespace
}  // namespace busway
