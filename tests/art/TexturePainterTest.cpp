/*
 * Checks that the tiling noise repeats over whole steps of uv yet varies within 0 to 1, and that
 * the painter samples pixel centres and writes opaque RGBA.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "art/TexturePainter.h"

namespace busway::art {
namespace {

TEST(TilingNoise, RepeatsAcrossTheUvSquareAndStillVaries) {
    const TilingNoise noise(6, 3, 7);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 50; ++i) {
        // Linear and squared steps scatter the samples far beyond the first uv square: i = 49
        // gives about (6.7, 170.5).
        const glm::vec2 uv(0.137f * i, 0.071f * i * i);
        const float value = noise(uv);
        EXPECT_NEAR(noise(uv + glm::vec2(1.0f, 0.0f)), value, 1e-4f) << i;
        EXPECT_NEAR(noise(uv + glm::vec2(0.0f, -2.0f)), value, 1e-4f) << i;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high - low, 0.3f);
}

TEST(PaintTexture, EveryPixelIsPaintedOpaqueFromItsCentre) {
    // A gradient tells rows and columns apart: red grows to the right, green upwards.
    const TextureData t = paintTexture(64, [](glm::vec2 uv) { return glm::vec3(uv, 0.5f); });
    ASSERT_EQ(t.rgba.size(), 64u * 64u * 4u);
    const auto at = [&](int x, int y, int channel) {
        return t.rgba[static_cast<std::size_t>((y * 64 + x) * 4 + channel)];
    };
    EXPECT_EQ(at(0, 0, 0), 2);  // 0.5 / 64 of 255
    // The far end is 63.5 / 64 of 255, or 253.01; at the near end 1.99 must round to 2, so plain
    // truncation would fail.
    EXPECT_EQ(at(63, 0, 0), 253);
    EXPECT_EQ(at(0, 63, 1), 253);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(at(x, y, 3), 255);
}

}  // namespace
}  // namespace busway::art
