/*
 * Checks that a gauge on the screen is placed by projecting a point in the world. The first test
 * pins down the projection itself, and the second uses the same function to work out where the
 * gauge must sit for the bay the bus stands in. That bay is picked by its isInParkingPosition
 * flag, so moving the flag between stops moves the gauge, while the ring's fill decides whether
 * the hint shows.
 */
#include "missions/BayGauge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "missions/FinalPositionScript.h"
#include "missions/ParkingPositionScript.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

TEST(LayoutPoint, ProjectsThroughTheCameraOntoTheLayoutScreen) {
    test::TestEngine t;
    Camera& camera = t.create("Eye").addComponent<Camera>();  // at the origin, looking along +z
    const glm::vec2 screen{1280.0f, 720.0f};
    // Half the height visible 10 units ahead. A point there lands on the upper edge, which is 360
    // on a 720 high layout with its origin in the middle.
    const float top = 10.0f * std::tan(glm::radians(camera.fieldOfView * 0.5f));
    struct Row {
        glm::vec3 world;
        glm::vec2 expected;
    };
    // The sideways row scales by the 16:9 shape, so it meets the right edge at 640. The point at
    // half height below the middle gives -180.
    for (const Row& row :
         {Row{{0, 0, 10}, {0, 0}}, Row{{0, top, 10}, {0, 360}},
          Row{{0, -top * 0.5f, 10}, {0, -180}}, Row{{top * 16.0f / 9.0f, 0, 10}, {640, 0}}}) {
        const auto point = layoutPointOf(camera, row.world, screen);
        ASSERT_TRUE(point);
        EXPECT_NEAR(point->x, row.expected.x, 0.05f);
        EXPECT_NEAR(point->y, row.expected.y, 0.05f);
    }
    // Dividing by a negative depth would mirror the point onto the screen, so no point is
    // returned.
    EXPECT_FALSE(layoutPointOf(camera, {0, 0, -5}, screen)) << "behind the camera";
}

TEST(BayGauge, SitsAboveTheBayTheBusStandsInAndHintsOnlyWhileFilling) {
    test::TestEngine t;
    SceneObject& eye = t.create("DrivingCamera");
    eye.addComponent<Camera>();
    SceneObject& minimap = t.create("MapCamera");
    // A second camera high above the scene: projecting through it would put the gauge somewhere
    // else.
    minimap.addComponent<Camera>().viewport = {0.0f, 0.6f, 0.2f, 0.3f};  // a corner: not this
    minimap.transform().setPosition({0.0f, 50.0f, 0.0f});
    SceneObject& bay = t.create("Bay1");
    bay.transform().setPosition({3.0f, 0.0f, 20.0f});
    auto& stop = bay.addComponent<ParkingPositionScript>();
    SceneObject& gauge = t.create("ParkingGauge");
    auto& rect = gauge.addComponent<UiRect>();
    auto& ring = gauge.addComponent<Image>();
    auto& script = gauge.addComponent<BayGauge>();
    SceneObject& hint = t.create("Hint", &gauge);
    script.hint = &hint.addComponent<Text>();

    stop.isInParkingPosition = true;
    ring.setFillAmount(0.4f);
    // The hook is called directly, so the placement uses exactly the flags and fill set just
    // before.
    script.onLateFrame();
    const glm::vec3 beside = glm::vec3(3.0f, 0.0f, 20.0f) + script.offset;
    const auto point = layoutPointOf(*eye.get<Camera>(), beside, {1280, 720});
    ASSERT_TRUE(point);
    EXPECT_NEAR(glm::distance(rect.anchoredPosition(), *point), 0.0f, 1e-3f);
    EXPECT_GT(rect.anchoredPosition().x, 0.0f) << "right of the middle of the screen, by the kerb";
    EXPECT_GT(rect.anchoredPosition().y, 0.0f) << "and above it";
    EXPECT_TRUE(hint.activeSelf());

    // The flag is still set, so an empty ring alone must hide the hint.
    ring.setFillAmount(0.0f);  // locked: the gauge stays empty
    script.onLateFrame();
    EXPECT_FALSE(hint.activeSelf());

    // The bus stands in the final stop: the gauge goes with it; with that stop gone and the bus
    // in the first bay again, back there.
    SceneObject& last = t.create("FinalStop");
    last.transform().setPosition({-3.0f, 0.0f, 40.0f});
    auto& finalStop = last.addComponent<FinalPositionScript>();
    // Only one stop holds the flag at a time here, which leaves no doubt about the bay to follow.
    stop.isInParkingPosition = false;
    finalStop.isInParkingPosition = true;
    script.onLateFrame();
    const auto atLast =
        layoutPointOf(*eye.get<Camera>(), glm::vec3(-3.0f, 0.0f, 40.0f) + script.offset, {1280, 720});
    ASSERT_TRUE(atLast);
    EXPECT_NEAR(glm::distance(rect.anchoredPosition(), *atLast), 0.0f, 1e-3f);
    // The final stop is switched off as well as cleared, so going back must also work with that
    // object inactive.
    finalStop.isInParkingPosition = false;
    last.setActive(false);
    stop.isInParkingPosition = true;
    script.onLateFrame();
    EXPECT_NEAR(glm::distance(rect.anchoredPosition(), *point), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace busway
