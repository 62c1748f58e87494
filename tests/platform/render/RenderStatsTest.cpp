/*
 * Checks the renderer's draw and triangle counts and its pass times on one box, with GPU timing on
 * and then off.
 */
#include "platform/render/RenderStats.h"

#include "platform/render/gl/GpuPassTimers.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace busway::test {
namespace {

using RenderStatsTest = RenderTest;

// A 12-triangle box, drawn once in the view and once into the shadow map.
TEST_F(RenderStatsTest, CountsTheDrawsAndTrianglesAndTimesEachPass) {
    camera({0, 1, -5}, {0, 0, 0});
    mesh({0, 1, 0}, {1, 0, 0, 1});
    renderer_->setGpuTiming(true);
    // One frame more than kFramesLate, so that the GPU time of the first has arrived by the last.
    for (std::size_t i = 0; i <= GpuPassTimers::kFramesLate; ++i)
        draw();
    const RenderStats& stats = renderer_->stats();
    // The counts are the last frame's alone, not a sum over the loop.
    EXPECT_EQ(stats.draws, 2);
    EXPECT_EQ(stats.triangles, 24);
    EXPECT_GT(stats.passes[RenderStats::kScene].cpuMilliseconds, 0.0);
    EXPECT_GT(stats.passes[RenderStats::kScene].gpuMilliseconds, 0.0);

    renderer_->setGpuTiming(false);
    draw();
    EXPECT_EQ(renderer_->stats().passes[RenderStats::kScene].gpuMilliseconds, 0.0);
}

}  // namespace
}  // namespace busway::test
