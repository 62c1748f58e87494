/*
 * Checks the two trigger scripts that change the driving camera's follow height when a collider
 * tagged "sitcar" enters their zone. The parameterized test builds camera, zone and collider from
 * a Case, fires the trigger and compares the height. A separate test covers a scene that has no
 * such camera.
 */
#include "level/CameraAngleScript.h"

#include <gtest/gtest.h>

#include <functional>

#include "level/OffRoundAngle.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "tests/level/TriggerTestSupport.h"

namespace busway {
namespace {

using AddTrigger = std::function<void(SceneObject&)>;

const AddTrigger kLowering = [](SceneObject& o) { o.addComponent<CameraAngleScript>(); };
// Raising is meant against the -5 of the other script: 2.81 lies above that, yet below the 4 the
// test starts from.
const AddTrigger kRaising = [](SceneObject& o) { o.addComponent<OffRoundAngle>(); };

struct Case {
    const char* name;
    // A pointer is enough, as both functions are namespace constants that outlive the cases.
    const AddTrigger* addTrigger;
    const char* enteringTag;
    float expectedHeight;
};

class CameraHeightTrigger : public testing::TestWithParam<Case> {};

TEST_P(CameraHeightTrigger, SetsTheFollowHeightOnlyForTheBus) {
    const Case& c = GetParam();
    test::TestEngine t;
    auto& camera = t.create("DrivingCamera").addComponent<VehicleCameraController>();
    // Neither script sets 4, so finding it afterwards proves that the collider was ignored.
    camera.smoothFollow.height = 4.0f;
    SceneObject& zone = t.create("HeightZone");
    (*c.addTrigger)(zone);
    BoxCollider& entering = test::taggedCollider(t, "Collider", c.enteringTag);
    t.frame();

    test::enterTrigger(t, zone, entering);
    EXPECT_FLOAT_EQ(camera.smoothFollow.height, c.expectedHeight);
    EXPECT_EQ(Log::errorCount(), 0u);
}

// The last argument makes each case's name part of the test name, so names must be unique and use
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Triggers, CameraHeightTrigger,
                         testing::Values(Case{"LowersForTheBus", &kLowering, "sitcar", -5.0f},
                                         Case{"RaisesForTheBus", &kRaising, "sitcar", 2.81f},
                                         Case{"IgnoresTheObjectiveCollider", &kLowering, "Player",
                                              4.0f},
                                         Case{"IsCaseSensitive", &kRaising, "SitCar", 4.0f}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(CameraHeightTriggerTest, ALevelWithoutADrivingCameraGetsOneFaultLine) {
    test::TestEngine t;
    SceneObject& zone = t.create("HeightZone");
    zone.addComponent<OffRoundAngle>();
    BoxCollider& bus = test::taggedCollider(t, "BusCollider", "sitcar");
    t.frame();
    test::enterTrigger(t, zone, bus);
    EXPECT_EQ(Log::errorCount(), 1u);
}

}  // namespace
}  // namespace busway
