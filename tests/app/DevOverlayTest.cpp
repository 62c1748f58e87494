/*
 * Drives the developer overlay one frame at a time with made-up costs and reads back its text and
 * graph. The fixture's frame() stands for a game frame: it passes the toggle, the costs and the
 * current stats to update(). The overlay's object lives in the engine's persistent scene.
 */
#include "app/DevOverlay.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

struct DevOverlayTest : ::testing::Test {
    test::TestEngine t;
    // Built from t's engine, so t has to be declared first; it is then also destroyed last.
    DevOverlay overlay{t.engine()};
    RenderStats stats;

    // Null until the overlay has been shown once.
    SceneObject* shownObject() {
        return t.engine().persistentScene().findRoot(DevOverlay::kObjectName);
    }
    void frame(double milliseconds, bool toggle = false) {
        overlay.update(toggle, FrameCost{milliseconds, 1.25, 0.5}, stats);
    }
};

TEST_F(DevOverlayTest, F3ShowsTheFiguresOverTheGameAndHidesThemAgain) {
    frame(16);
    EXPECT_FALSE(overlay.shown());
    EXPECT_EQ(shownObject(), nullptr);  // nothing is built until it is first shown

    stats.draws = 75;
    stats.triangles = 46392;
    stats.passes[RenderStats::kScene].gpuMilliseconds = 3.5;
    // Logged before the overlay first appears, yet its text must include the line.
    Log::info("Scene \"Level1\" changed on disk: reloaded");
    frame(20, true);
    ASSERT_TRUE(overlay.shown());
    ASSERT_NE(shownObject(), nullptr);
    EXPECT_TRUE(shownObject()->activeInHierarchy());
    const std::string shown = shownObject()->getInChildren<Text>()->text();
    for (const char* part :
         {"frame 20.0 ms (slowest 20.0)", "simulate 1.25 ms", "physics step 0.50 ms",
          "render GPU   shadow 0.00   scene 3.50", "draws 75   triangles 46392",
          "\nScene \"Level1\" changed on disk: reloaded"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in\n" << shown;

    frame(16, true);
    EXPECT_FALSE(overlay.shown());
    // Hiding deactivates the object but does not destroy it.
    EXPECT_FALSE(shownObject()->activeInHierarchy());
}

// Bar 0 is the newest frame: after a quarter, three times and half the top, bars 0 to 2 read 0.5,
// 1.0 (capped) and 0.25.
TEST_F(DevOverlayTest, TheGraphHoldsTheLastFramesAndTopsOutAtTwoFrames) {
    frame(DevOverlay::kGraphTopMilliseconds / 4);
    frame(DevOverlay::kGraphTopMilliseconds * 3);  // a hitch
    frame(DevOverlay::kGraphTopMilliseconds / 2);
    EXPECT_FLOAT_EQ(overlay.barFill(0), 0.5f);
    EXPECT_FLOAT_EQ(overlay.barFill(1), 1.0f);
    EXPECT_FLOAT_EQ(overlay.barFill(2), 0.25f);
    EXPECT_FLOAT_EQ(overlay.barFill(3), 0.0f);  // before the first frame
    // Pushes out the three earlier frames, so even the oldest bar shows 10 ms.
    for (std::size_t i = 0; i < DevOverlay::kGraphFrames; ++i)
        frame(10);
    EXPECT_FLOAT_EQ(overlay.barFill(DevOverlay::kGraphFrames - 1),
                    static_cast<float>(10 / DevOverlay::kGraphTopMilliseconds));
}

}  // namespace
}  // namespace busway
