/*
 * Checks a noise source whose sample point starts from the global random generator and then moves
 * with scaled game time, by comparing it with a second generator of the same seed and with a
 * direct call of perlinNoise.
 */
#include "level/Noise.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

TEST(NoiseTest, StartsAtARandomPointDrawnXFirstAndWalksDiagonallyByGameTime) {
    test::TestEngine t;
    Random::global().seed(42);
    Random same(42);
    const float x = same.value();
    const float y = same.value();

    Noise noise(3.0f);
    EXPECT_EQ(noise.seed, glm::vec2(x, y));

    t.frame(0.05);
    const float value = noise.next();
    // Speed 3 over 0.05 s moves both coordinates by 0.15.
    EXPECT_NEAR(noise.seed.x, x + 0.15f, 1e-6f);
    EXPECT_NEAR(noise.seed.y, y + 0.15f, 1e-6f);
    EXPECT_FLOAT_EQ(value, 2.0f * perlinNoise(noise.seed.x, noise.seed.y) - 1.0f);
}

TEST(NoiseTest, StandsStillWhileTheGameIsFrozen) {
    test::TestEngine t;
    Noise noise(3.0f);
    const glm::vec2 start = noise.seed;
    Time::setScale(0.0f);
    t.frame();
    const float first = noise.next();
    EXPECT_EQ(noise.next(), first);
    EXPECT_EQ(noise.seed, start);
}

}  // namespace
}  // namespace busway
