/*
 * Checks getting out of the bus and back in, and walking in between. Leaving swaps the driving
 * controls for the walker and joystick, points the camera at the walker and freezes the buses; the
 * enter button undoes this, and trigger hooks decide when that button shows. The joystick and the
 * walker are linked only through two stored floats: the joystick's frame writes them and the
 * walker's physics step reads them, so each half is tested separately.
 */
#include "missions/ExitCarScript.h"

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/character/CharacterMover.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "tests/missions/WalkingTestSupport.h"

namespace busway {
namespace {

using ExitCarScriptTest = test::WalkingTest;

// Goes out and in again for each bus number. Numbers 1 to 4 use entry number minus one of the
// drop-offs and pivots; 0 and 5 lie just outside, so the walker is not moved and the camera is not
// pointed at a bus.
TEST_F(ExitCarScriptTest, LeavingShowsTheWalkerBesideTheBusInUseAndEnteringPointsTheCameraAtIt) {
    const struct {
        int bus;
        int index;  // -1: no bus selected
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, -1}, {5, -1}};
    for (const auto& c : cases) {
        const std::string what = "bus " + std::to_string(c.bus);
        useBus(c.bus);
        // A position that tells "left alone" apart from "placed": with no bus selected the walker
        // must still be here.
        const glm::vec3 unplaced{1.0f, 2.0f, 3.0f};
        walker.transform().setPosition(unplaced);
        // Kept because the cases without a bus leave the camera on the walker; it is put back
        // below so the next case starts from its earlier target.
        SceneObject& before = *level.camera->target;
        exit.ExitCarClicked();
        EXPECT_TRUE(walker.activeSelf() && joystick.activeSelf()) << what;
        EXPECT_FALSE(exitButton.activeSelf() || speedometer.activeSelf()) << what;
        EXPECT_EQ(level.camera->target.get(), &walkerPivot) << what;
        EXPECT_FALSE(level.camera->smoothFollow.followVelocity) << what;
        for (const Ref<SceneObject>& button : level.buttons)
            EXPECT_FALSE(button->activeSelf()) << what;
        const glm::vec3 expected =
            c.index < 0 ? unplaced : dropOffs[c.index]->transform().position();
        EXPECT_EQ(walker.transform().position(), expected) << what;

        reach->EnterButtonClicked();
        EXPECT_FALSE(walker.activeSelf() || joystick.activeSelf() || enterButton.activeSelf())
            << what;
        EXPECT_TRUE(exitButton.activeSelf() && speedometer.activeSelf()) << what;
        EXPECT_TRUE(level.buttons[0]->activeSelf()) << what << ": the scheme's steer button";
        SceneObject* followed = level.camera->target.get();
        if (c.index < 0) {
            EXPECT_EQ(followed, &walkerPivot) << what << ": the camera stays";
            level.camera->target = &before;
        } else {
            EXPECT_EQ(followed, pivots[c.index]) << what;
            EXPECT_TRUE(level.camera->smoothFollow.followVelocity) << what;
        }
    }
    EXPECT_TRUE(Log::contains("Exit Car button Clicked"));
}

// Freezing is not limited to the selected bus: number 3 is in use while the speed is given to the
// first entry, and that one must stop as well.
TEST_F(ExitCarScriptTest, LeavingAtSpeedFreezesAllFourBusesUntilTheDriverIsBack) {
    useBus(3);
    buses[0]->setVelocity({0.0f, 0.0f, 12.0f});
    exit.ExitCarClicked();
    EXPECT_TRUE(busesKinematic(true));
    const glm::vec3 parked = buses[0]->object().transform().position();
    // Half a second at 60 frames; at 12 m/s an unfrozen bus would be metres away.
    t.frames(30);
    EXPECT_EQ(buses[0]->object().transform().position(), parked) << "it stays where it stopped";
    // The driver may get back in from anywhere the button showed.
    walker.transform().setPosition({200.0f, 0.0f, 200.0f});
    reach->EnterButtonClicked();
    EXPECT_TRUE(busesKinematic(false));
}

// Entering and staying follow different rules. On entering, the collider has to belong to the bus,
// while a stay from something else, such as the lamp, shows the button too, and an exit hides it.
TEST_F(ExitCarScriptTest, TheEnterButtonShowsForTheBusAndStaysWhileAnythingOverlaps) {
    exit.ExitCarClicked();
    t.frame();
    SceneObject& reachObject = reach->object();
    BoxCollider& lamp = test::taggedCollider(t, "Lamp", "Untagged");
    trigger(reachObject, kHookTriggerEnter, lamp);
    EXPECT_FALSE(enterButton.activeSelf()) << "only the bus shows it on entering";
    trigger(reachObject, kHookTriggerStay, lamp);
    EXPECT_TRUE(enterButton.activeSelf()) << "but anything staying keeps it up";
    trigger(reachObject, kHookTriggerExit, lamp);
    EXPECT_FALSE(enterButton.activeSelf());

    // A bus is told by the first collider on the entering object or under it.
    SceneObject& body = t.create("Body", &buses[0]->object());
    // The tag alone is not enough: this object is tagged like the player and still must not bring
    // up the button with its own collider.
    body.setTag("Player");
    BoxCollider& bodyBox = body.addComponent<BoxCollider>();
    trigger(reachObject, kHookTriggerEnter, bodyBox);
    EXPECT_FALSE(enterButton.activeSelf()) << "the body's own collider comes first";
    trigger(reachObject, kHookTriggerEnter, *cabin);
    EXPECT_TRUE(enterButton.activeSelf());
    EXPECT_TRUE(Log::contains("here"));
}

// The joystick's frame step stores its axes; the walker's physics step reads them back.
TEST_F(ExitCarScriptTest, TheStoredStickFloatsFollowTheJoystickWhileItShows) {
    stick->keyUp = Key::W;
    stick->keyRight = Key::D;
    Input& input = t.engine().system<Input>();
    // Old values that the joystick has to overwrite. Reading with a default of -1 then tells a
    // stored 0 from a missing entry.
    t.store().setFloat(keys::JoyStickValX, 0.7f);
    t.store().setFloat(keys::JoyStickValY, 0.7f);
    exit.ExitCarClicked();
    t.frame();
    EXPECT_EQ(t.store().getFloat(keys::JoyStickValX, -1.0f), 0.0f) << "at rest";
    EXPECT_EQ(t.store().getFloat(keys::JoyStickValY, -1.0f), 0.0f) << "at rest";
    input.pushKeyDown(Key::W);
    input.pushKeyDown(Key::D);
    t.frame();
    // Two keys together point to (1, 1), which is scaled to length 1, so each axis stores about
    // 0.7071 and not 1.
    const float diagonal = std::sqrt(0.5f);
    EXPECT_NEAR(t.store().getFloat(keys::JoyStickValX), diagonal, 1e-5f);
    EXPECT_NEAR(t.store().getFloat(keys::JoyStickValY), diagonal, 1e-5f);
    // Hidden before the keys go up: a joystick still running would store zeros in the next frames.
    joystick.setActive(false);
    input.pushKeyUp(Key::W);
    input.pushKeyUp(Key::D);
    t.frames(3);
    EXPECT_NEAR(t.store().getFloat(keys::JoyStickValX), diagonal, 1e-5f)
        << "a hidden joystick leaves the last pair";
}

// Up on the stick walks the way the main camera looks, laid flat; nothing on it stands still.
TEST_F(ExitCarScriptTest, TheWalkerGoesWhereTheStoredStickPointsAsTheCameraSeesIt) {
    SceneObject& ground = t.create("Ground");
    // The box is 1 high and centred at -0.5, so its top, the walking surface, is at height 0.
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
    SceneObject& view = t.create("View");
    view.setTag("MainCamera");
    view.addComponent<Camera>();
    // Pitched down by 30 degrees to show that the view is laid flat: the walker should head along
    // +X at walking pace and not push into the ground.
    view.transform().setEulerAngles({30.0f, 90.0f, 0.0f});  // looking down towards +X
    SceneObject& figure = t.create("Figure", &walker);
    figure.addComponent<Animator>();
    auto& mover = walker.addComponent<CharacterMover>();
    walker.addComponent<JoystickWalker>().figure = &figure;
    walker.setActive(true);
    // Written straight to the store in place of the joystick, so only the reading side is tested.
    t.store().setFloat(keys::JoyStickValY, 1.0f);
    t.run(2.0);
    const glm::vec3 walked = walker.transform().position();
    // Two seconds at walkSpeed would cover twice that number, so this asks for a quarter of it and
    // leaves room for getting under way. Walking along world z instead of the view would fail both
    // checks.
    EXPECT_GT(walked.x, 0.5f * mover.walkSpeed);
    EXPECT_NEAR(walked.z, 0.0f, 0.3f);
    EXPECT_TRUE(figure.get<Animator>()->getBool("walk"));

    t.store().setFloat(keys::JoyStickValY, 0.0f);
    // Gives the walker half a second to come to rest; the position is then compared exactly after
    // another half second.
    t.run(0.5);
    const glm::vec3 stopped = walker.transform().position();
    t.run(0.5);
    EXPECT_EQ(walker.transform().position(), stopped);
    EXPECT_FALSE(figure.get<Animator>()->getBool("walk"));
}

}  // namespace
}  // namespace busway
