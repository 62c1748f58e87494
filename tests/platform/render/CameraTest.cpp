/*
 * Checks which camera counts as the main one, the order cameras draw in, and the view and
 * projection matrices they give. Most cameras come from one helper on the test engine the fixture
 * holds, and GoogleTest builds a new fixture for each test, so nothing carries over. The selection
 * tests change tags, parents and the enabled and active flags, then ask the static queries again
 * straight after the change. The matrix tests map points worked out by hand.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    // The tag is on the object before its camera is added. The hierarchy test tags its nested
    // camera afterwards instead, and that one must be found all the same.
    Camera& camera(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject& object = t.create(name);
        object.setTag(tag);
        return object.addComponent<Camera>();
    }

    test::TestEngine t;
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    camera("Minimap");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";

    Camera& off = camera("Parked", "MainCamera");
    off.setEnabled(false);
    Camera& hidden = camera("Intro", "MainCamera");
    hidden.object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "disabled, or on an inactive object";

    Camera& driving = camera("Driving", "MainCamera");
    Camera& spare = camera("Spare", "MainCamera");
    EXPECT_EQ(Camera::main(), &driving) << "the first in hierarchy order";

    // Parked was made before Driving, so it wins as soon as it is enabled: its place in the
    // hierarchy counts, not when it was switched on.
    off.setEnabled(true);
    EXPECT_EQ(Camera::main(), &off);
    off.object().setTag("Untagged");
    driving.object().setActive(false);
    // Parked has lost its tag, and Intro and Driving sit on inactive objects, so Spare is the only
    // one left that meets every condition.
    EXPECT_EQ(Camera::main(), &spare);
}

TEST_F(CameraTest, DrawOrderIsByDepthThenHierarchyAndSkipsDisabledCameras) {
    Camera& minimap = camera("Minimap");
    minimap.depth = 1.0f;
    Camera& world = camera("World");
    world.depth = -1.0f;
    Camera& overlay = camera("Overlay");
    overlay.depth = 1.0f;
    Camera& off = camera("Off");
    off.setEnabled(false);

    // The lower depth draws first: World at -1, then the two at 1, whose tie falls to the order
    // they were made in.
    EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{&world, &minimap, &overlay}));
}

TEST_F(CameraTest, HierarchyOrderHoldsWhateverOrderCamerasWentLive) {
    Camera& first = camera("First", "MainCamera");
    SceneObject& later = t.create("Later");
    Camera& nested = t.create("Nested", &later).addComponent<Camera>();
    nested.object().setTag("MainCamera");
    first.setEnabled(false);
    first.setEnabled(true);  // now the last to go live
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{&first, &nested}));

    first.transform().setParent(&later.transform());  // after Nested among Later's children
    EXPECT_EQ(Camera::main(), &nested);
    EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{&nested, &first}));

    t.engine().destroy(nested.object());
    EXPECT_EQ(Camera::main(), &first) << "one being destroyed is gone at once";
    t.frame();
    EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{&first}));
}

TEST_F(CameraTest, ViewMatrixPutsWhatTheCameraFacesAlongPlusZ) {
    Camera& cam = camera("Cam");
    cam.transform().setPosition({10.0f, 2.0f, 0.0f});
    cam.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X; its right is -Z

    const glm::mat4 view = cam.viewMatrix();
    // From the camera at (10, 2, 0) the three points lie 5 m ahead, 3 m to the right and 4 m up,
    // so view space has x to the right, y up and z forward.
    const glm::vec3 ahead = view * glm::vec4(15.0f, 2.0f, 0.0f, 1.0f);
    const glm::vec3 toRight = view * glm::vec4(10.0f, 2.0f, -3.0f, 1.0f);
    const glm::vec3 above = view * glm::vec4(10.0f, 6.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(ahead, glm::vec3(0, 0, 5)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(toRight, glm::vec3(3, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(above, glm::vec3(0, 4, 0)), 0.0f, 1e-5f);
}

TEST_F(CameraTest, ProjectionSpansTheFieldOfViewAndTheClipRange) {
    Camera& cam = camera("Cam");
    cam.fieldOfView = 60.0f;
    cam.nearClip = 0.5f;
    cam.farClip = 200.0f;
    const float aspect = 16.0f / 9.0f;
    // The field of view is the vertical one. Half of 60 degrees gives tan 30 = 0.577, so at 10 m
    // the top edge is 5.77 m up and the side edge 5.77 * 16 / 9 = 10.26 m out.
    const float halfHeight = std::tan(glm::radians(30.0f));  // at 1 m

    auto ndc = [&](const Camera& c, glm::vec3 p) {
        const glm::vec4 clip = c.projectionMatrix(aspect) * glm::vec4(p, 1.0f);
        return glm::vec3(clip) / clip.w;
    };
    // The near plane maps to -1 and the far one to +1, OpenGL's depth range.
    EXPECT_NEAR(ndc(cam, {0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(ndc(cam, {0, 0, 200.0f}).z, 1.0f, 1e-4f);
    EXPECT_NEAR(ndc(cam, {0, halfHeight * 10, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ndc(cam, {halfHeight * aspect * 10, 0, 10}).x, 1.0f, 1e-5f);

    // A viewport a quarter of the screen wide and half as high is half as wide for its height.
    cam.viewport = {0.75f, 0.5f, 0.25f, 0.5f};
    // The viewport's own shape scales the aspect: 0.25 / 0.5 halves 16/9 to 8/9, so the side edge
    // at 10 m moves in to 5.13 m while the top edge stays at 5.77 m.
    EXPECT_NEAR(ndc(cam, {halfHeight * aspect * 0.5f * 10, 0, 10}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(ndc(cam, {0, halfHeight * 10, 10}).y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace busway
