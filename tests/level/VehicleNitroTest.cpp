/*
 * Checks a boost that speeds the bus up while a button is held, lights two afterburners and widens
 * the camera's view. The button methods change the flag and the afterburners at once; speed and
 * view change over physics steps. NitroClicked is static and so outlives a level, which is why the
 * fixture sets it before the first frame and expects that frame to clear it.
 */
#include "level/VehicleNitro.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Camera.h"
#include "tests/level/DrivingTestSupport.h"

namespace busway {
namespace {

class VehicleNitroTest : public ::testing::Test {
  protected:
    VehicleNitroTest() {
        SceneObject& view = t.create("DrivingCamera");
        view.setTag("MainCamera");
        camera = &view.addComponent<Camera>();
        camera->fieldOfView = 60.0f;
        burner1 = &t.create("Afterburner1", &bus.root);
        burner2 = &t.create("Afterburner2", &bus.root);
        // The component is handed neither the camera nor the afterburners, so they have to be in
        // the scene before the first frame.
        nitro = &bus.root.addComponent<VehicleNitro>();
        nitro->startLook = 60.0f;
        nitro->EndLook = 70.0f;
        // As a previous level may leave it.
        VehicleNitro::NitroClicked = true;
        t.frame();
    }

    void step(int count = 1) { test::physicsSteps(t, count); }
    // Physics steps until `done` holds; -1 when it never does within `limit`.
    int stepsUntil(const std::function<bool()>& done, int limit = 100) {
        // The condition is tested after each step, so the smallest result is 1 even if it held
        // beforehand.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
    float forwardSpeed() const { return bus.body.velocity().z; }
    bool burning() const { return burner1->activeSelf() && burner2->activeSelf(); }
    // Not the opposite of burning(): with one afterburner lit, both return false.
    bool burntOut() const { return !burner1->activeSelf() && !burner2->activeSelf(); }

    test::TestEngine t;
    test::TestBus bus = test::makeBus(t, "Bus");
    Camera* camera = nullptr;
    SceneObject* burner1 = nullptr;
    SceneObject* burner2 = nullptr;
    VehicleNitro* nitro = nullptr;
};

TEST_F(VehicleNitroTest, ALevelStartsWithTheButtonUpAndTheAfterburnersOut) {
    EXPECT_EQ(nitro->Car1AfterBurner1.get(), burner1);
    EXPECT_EQ(nitro->Car1AfterBurner2.get(), burner2);
    EXPECT_FALSE(VehicleNitro::NitroClicked);
    EXPECT_TRUE(burntOut());
    // A flag left set would show up here as speed.
    step(10);
    EXPECT_FLOAT_EQ(forwardSpeed(), 0.0f);
}

TEST_F(VehicleNitroTest, TheAfterburnersBurnWhileTheButtonIsHeld) {
    nitro->NitroButtonClickedDown1();
    EXPECT_TRUE(VehicleNitro::NitroClicked);
    EXPECT_TRUE(burning());
    nitro->NitroButtonClickedUp1();
    EXPECT_FALSE(VehicleNitro::NitroClicked);
    EXPECT_TRUE(burntOut());
}

TEST_F(VehicleNitroTest, HoldingItAddsTenMetresPerSecondSquaredUpToFifty) {
    nitro->NitroButtonClickedDown1();
    // Fifty steps make one second, so a step is 0.02 s and adds 0.2 m/s.
    step(50);
    EXPECT_NEAR(forwardSpeed(), 10.0f, 1e-3f) << "one second of boost";
    step(500);
    EXPECT_GE(forwardSpeed(), 50.0f);
    // A step that starts just below 50 still adds its 0.2, which is where 50.2 comes from.
    EXPECT_LE(forwardSpeed(), 50.2f + 1e-3f) << "no boost at or above the cap";
}

TEST_F(VehicleNitroTest, TheViewWidensInThirteenStepsAndNarrowsInNine) {
    nitro->NitroButtonClickedDown1();
    // The view widens by 0.8 a step: twelve steps reach 69.6, and the thirteenth would pass 70 and
    // is held there.
    EXPECT_EQ(stepsUntil([&] { return camera->fieldOfView >= 70.0f; }), 13);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f) << "capped at EndLook";
    step(5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);

    nitro->NitroButtonClickedUp1();
    // It narrows by 1.2 a step: eight steps reach 60.4 and the ninth is held at 60.
    EXPECT_EQ(stepsUntil([&] { return camera->fieldOfView <= 60.0f; }), 9);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f) << "capped at startLook";
}

TEST_F(VehicleNitroTest, HeldAtTheCapABoostKeepsTheViewButAPressAboveItNarrowsIt) {
    nitro->maxVelocity = 0.9f;
    nitro->NitroButtonClickedDown1();
    step(5);  // 0.2 m/s a step: the fifth reaches 1 m/s
    // The fifth step starts at 0.8 m/s, still under the cap of 0.9, so all five widen the view: 60
    // + 5 * 0.8 = 64.
    EXPECT_NEAR(camera->fieldOfView, 64.0f, 1e-4f);
    step(10);
    EXPECT_NEAR(forwardSpeed(), 1.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 64.0f, 1e-4f) << "the boost under way keeps it wide";

    nitro->NitroButtonClickedUp1();
    step();
    nitro->NitroButtonClickedDown1();
    step();
    // The step after the release takes 64 to 62.8, and the step after the new press takes it to
    // 61.6.
    EXPECT_NEAR(camera->fieldOfView, 61.6f, 1e-4f) << "a press above the cap narrows it on";
    EXPECT_NEAR(forwardSpeed(), 1.0f, 1e-4f);
    EXPECT_TRUE(burning());
}

TEST_F(VehicleNitroTest, InImpulseModeOnlyTheAfterburnersShow) {
    nitro->mode = VehicleNitro::Mode::Impulse;
    camera->fieldOfView = 65.0f;
    nitro->NitroButtonClickedDown1();
    // Narrowing from 65 to 60 takes five steps at 1.2 each, so twenty also show that the view
    // stays there.
    step(20);
    EXPECT_TRUE(burning());
    EXPECT_FLOAT_EQ(forwardSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f) << "never wider, back to startLook";
}

}  // namespace
}  // namespace busway
