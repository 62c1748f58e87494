/*
 * Checks that UiViewport turns a UI element's rect into the camera's viewport, given as shares of
 * the layout screen, and works it out afresh when the screen changes shape.
 */
#include "platform/render/UiViewport.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "tests/platform/render/ui/UiDrawChecks.h"

namespace busway {
namespace {

// A minimap's frame pinned to the top-left corner, and the camera that draws into it.
TEST(UiViewport, TheCameraDrawsIntoTheElementsRectAtEveryScreenShape) {
    test::UiTestScene s;
    SceneObject& frame = s.rect("Minimap", s.canvas("Hud"), {0, 0}, {200, 180});
    auto& layout = *frame.get<UiRect>();
    layout.setAnchorMin({0, 1});
    layout.setAnchorMax({0, 1});
    layout.setPivot({0, 1});
    layout.setAnchoredPosition({20, -20});
    SceneObject& map = s.t.create("MapCamera");
    auto& camera = map.addComponent<Camera>();
    map.addComponent<UiViewport>().rect = &layout;

    s.t.frame();
    EXPECT_NEAR(camera.viewport.x, 20.0f / 1280.0f, 1e-6f);
    // y counts upwards, so a frame hanging 20 below the top has its lower edge at 720 - 20 - 180 =
    // 520.
    EXPECT_NEAR(camera.viewport.y, 520.0f / 720.0f, 1e-6f);
    EXPECT_NEAR(camera.viewport.z, 200.0f / 1280.0f, 1e-6f);
    EXPECT_NEAR(camera.viewport.w, 180.0f / 720.0f, 1e-6f);

    // Lasts to the end of the test, then its destructor puts the default screen back.
    const test::LayoutScreenFor narrow({960, 720});
    s.t.frame();
    EXPECT_NEAR(camera.viewport.x, 20.0f / 960.0f, 1e-6f) << "still 20 from the left edge";
    EXPECT_NEAR(camera.viewport.z, 200.0f / 960.0f, 1e-6f) << "and as wide";
}

}  // namespace
}  // namespace busway
