#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/art/ArtFixture.h"

namespace busway::meshtest {
namespace {

int pixelDifference(const TextureData& t, int x0, int y0, int x1, int y1) {
    int sum = 0;
    for (int channel = 0; channel < 3; ++channel)
        sum += std::abs(t.rgba[static_cast<std::size_t>((y0 * t.width + x0) * 4 + channel)] -
                        t.rgba[static_cast<std::size_t>((y1 * t.width + x1) * 4 + channel)]);
    return sum;
}

// How much one column differs from the next (or one row from the next), summed down it.
int columnStep(const TextureData& t, int x0, int x1) {
    int sum = 0;
    for (int y = 0; y < t.height; ++y)
        sum += pixelDifference(t, x0, y, x1, y);
    return sum;
}
int rowStep(const TextureData& t, int y0, int y1) {
    int sum = 0;
    for (int x = 0; x < t.width; ++x)
        sum += pixelDifference(t, x, y0, x, y1);
    return sum;
}

// Ground and walls repeat their textures: the step across the wrap-around must look like any
// step inside the texture, not like a seam.
TEST_F(GameArtTest, TexturesRepeatWithoutSeams) {
    for (const char* name :
         {"texture/asphalt", "texture/road", "texture/junction", "texture/paving",
          "texture/concrete", "texture/brick", "texture/grass", "texture/roof", "texture/plaster",
          "texture/leaves", "texture/bark", "texture/water"}) {
        SCOPED_TRACE(name);
        const std::optional<TextureData> t = AssetRegistry::global().proceduralTexture(name);
        ASSERT_TRUE(t.has_value());
        ASSERT_EQ(t->rgba.size(), static_cast<std::size_t>(t->width) * t->height * 4);
        int largestColumnStep = 0, largestRowStep = 0;
        for (int i = 0; i + 1 < t->width; ++i)
            largestColumnStep = std::max(largestColumnStep, columnStep(*t, i, i + 1));
        for (int i = 0; i + 1 < t->height; ++i)
            largestRowStep = std::max(largestRowStep, rowStep(*t, i, i + 1));
        EXPECT_LE(columnStep(*t, t->width - 1, 0), largestColumnStep);
        EXPECT_LE(rowStep(*t, t->height - 1, 0), largestRowStep);
    }
}

TEST_F(GameArtTest, RoadTextureCarriesItsLaneMarkings) {
    // Across the straight tile (u = x): the white centre line and edge lines are the brightest
    // columns, the lanes between them stay dark asphalt.
    const TextureData road = AssetRegistry::global().proceduralTexture("texture/road").value();
    const auto brightness = [&](float u, float v) {
        const int x = static_cast<int>(u * road.width), y = static_cast<int>(v * road.height);
        const std::size_t i = static_cast<std::size_t>((y * road.width + x) * 4);
        return (road.rgba[i] + road.rgba[i + 1] + road.rgba[i + 2]) / 3;
    };
    const float edge = (5.0f - 4.42f) / 10.0f;
    for (float v : {0.1f, 0.5f, 0.9f}) {
        EXPECT_GT(brightness(edge, v), 180) << "left edge line at v " << v;
        EXPECT_GT(brightness(1.0f - edge, v), 180) << "right edge line at v " << v;
        EXPECT_LT(brightness(0.3f, v), 120) << "lane at v " << v;
    }
    // The centre line is dashed: painted at z = 2.5 m, a gap at the tile's ends.
    EXPECT_GT(brightness(0.5f, 0.75f), 180);
    EXPECT_LT(brightness(0.5f, 0.02f), 120);
}

}  // namespace
}  // namespace busway::meshtest
