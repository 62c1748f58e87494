/*
 * Checks a map camera that hangs as a child under a pointer object and either turns with it or
 * keeps one fixed orientation while still following its position. The fixture's members create the
 * scene objects; build() then poses them, hands the view its camera and label and runs the first
 * frame, so a test can write the stored choice before calling it. Toggling changes the label's
 * text and the value under keys::MapNorthUp.
 */
#include "level/MinimapView.h"

#include <gtest/gtest.h>

#include "state/StoreKeys.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// The scene's minimap: a camera 50 m above a pointer that turns with the bus.
class MinimapViewTest : public ::testing::Test {
  protected:
    void build() {
        pointer.transform().setPosition({10.0f, 30.0f, -20.0f});
        camera.transform().setLocalPosition({0.0f, 50.0f, 0.0f});
        camera.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});  // looking down, turning
        view.mapCamera = &camera;
        view.label = &button.addComponent<Text>();
        t.frame();
    }
    void turnTheBus(float yaw) {
        pointer.transform().setEulerAngles({0.0f, yaw, 0.0f});
        t.frame();
    }

    test::TestEngine t;
    SceneObject& pointer = t.create("BusPointer");
    SceneObject& camera = t.create("MapCamera", &pointer);
    SceneObject& button = t.create("MapMode");
    MinimapView& view = button.addComponent<MinimapView>();
};

TEST_F(MinimapViewTest, HeadingUpTurnsWithTheBusNorthUpKeepsNorthAtTheTop) {
    build();
    EXPECT_EQ(view.label->text(), "Map: heading up");
    // A yaw of 90 degrees carries +Z onto +X, so the camera's up vector, which is +Z at yaw 0,
    // must end up on +X.
    turnTheBus(90.0f);
    EXPECT_NEAR(camera.transform().up().x, 1.0f, 1e-4f) << "the bus's heading at the top";

    view.ToggleNorthUp();
    EXPECT_EQ(t.store().getInt(keys::MapNorthUp), 1);
    EXPECT_EQ(view.label->text(), "Map: north up");
    for (float yaw : {90.0f, 200.0f, -45.0f}) {
        turnTheBus(yaw);
        const Transform& eye = camera.transform();
        EXPECT_NEAR(eye.forward().y, -1.0f, 1e-4f) << "looking straight down";
        EXPECT_NEAR(eye.up().z, 1.0f, 1e-4f) << "north at the top, bus at " << yaw;
        // The pointer's height of 30 plus the camera's local 50 gives 80, and a yaw about the
        // vertical moves neither x nor z.
        EXPECT_NEAR(glm::distance(eye.position(), glm::vec3(10.0f, 80.0f, -20.0f)), 0.0f, 1e-3f)
            << "still over the pointer at the same height";
    }

    view.ToggleNorthUp();
    turnTheBus(90.0f);
    EXPECT_NEAR(camera.transform().up().x, 1.0f, 1e-4f) << "back to the scene's own pose";
}

TEST_F(MinimapViewTest, TheStoredChoiceHoldsFromTheStartAndNoMapHidesTheButtonAndTheFrame) {
    // Stored before build(), because the frame in there is the first one the view runs.
    t.store().setInt(keys::MapNorthUp, 1);
    build();
    EXPECT_TRUE(view.northUp());
    EXPECT_EQ(view.label->text(), "Map: north up");

    SceneObject& frame = t.create("Minimap");
    // This view gets no mapCamera, which is what makes it hide both its own object and the frame.
    MinimapView& orphan = t.create("NoMap").addComponent<MinimapView>();
    orphan.frame = &frame;
    t.frame();
    EXPECT_FALSE(orphan.object().activeSelf());
    EXPECT_FALSE(frame.activeSelf()) << "no empty map box";
}

}  // namespace
}  // namespace busway
