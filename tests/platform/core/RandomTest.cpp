/*
 * Checks the seeded generator Random and the free function perlinNoise through their public calls
 * alone. Apart from the empty-range test, each generator gets a fixed seed, so the statistical
 * limits give the same verdict on each run. The integer tests hold range() to an exclusive upper
 * bound, while the float tests let a result equal either bound. The noise tests need no seed of
 * their own, except where a generator picks the sample positions.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace busway {
namespace {

// Advances the caller's generator, which is taken by reference, so a second call on the same
// generator continues the sequence instead of repeating it.
std::vector<int> draws(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.range(-1000000, 1000000));
    return values;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(1234);
    Random b(1234);
    EXPECT_EQ(draws(a, 200), draws(b, 200));

    // The 50 draws move the state first, so the comparison fails if seed() leaves anything of the
    // old sequence behind.
    Random reseeded(99);
    draws(reseeded, 50);
    reseeded.seed(1234);
    Random fresh(1234);
    EXPECT_EQ(draws(reseeded, 200), draws(fresh, 200));
}

TEST(Random, NearbySeedsGiveDifferentSequences) {
    Random a(1);
    Random b(2);
    EXPECT_NE(draws(a, 20), draws(b, 20));
}

TEST(Random, IntegerRangeHitsEveryValueButTheTop) {
    struct Case {
        int min;
        int max;
    };
    // The case 0..1 holds a single value, and the others put the range below, across and above
    // zero.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 4}, {5, 11}, {-10, -7}};
    Random random(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        // For -3..4 the span is 7, the values -3 to 3, so 2800 draws give about 400 for each.
        const int span = c.max - c.min;
        std::map<int, int> counts;
        const int drawsPerValue = 400;
        for (int i = 0; i < span * drawsPerValue; ++i)
            ++counts[random.range(c.min, c.max)];
        // This stops the test before an empty map is dereferenced. The right number of keys with
        // the right first and last key also means that no value in between is missing.
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(span));
        EXPECT_EQ(counts.begin()->first, c.min);
        EXPECT_EQ(counts.rbegin()->first, c.max - 1);
        // Fixed seed, so this is exact for the run; it catches a badly skewed mapping.
        for (const auto& [value, count] : counts) {
            // The count must lie strictly between 300 and 500.
            EXPECT_GT(count, drawsPerValue * 3 / 4) << value;
            EXPECT_LT(count, drawsPerValue * 5 / 4) << value;
        }
    }
}

TEST(Random, AnEmptyIntegerRangeGivesItsMinimum) {
    // These are equal bounds, reversed bounds, and bounds 2^31 apart, where min - max would
    // overflow an int.
    const std::pair<int, int> cases[] = {{3, 3}, {5, 2}, {0, std::numeric_limits<int>::min()}};
    Random random;
    for (const auto& [min, max] : cases)
        EXPECT_EQ(random.range(min, max), min);
}

TEST(Random, TheWidestIntegerRangeStaysInBounds) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // The span here is 2^32 - 1, which no int can hold. The two flags catch a mapping that stays
    // in bounds but falls on one side of zero.
    Random random(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.range(kMin, kMax);
        ASSERT_LT(value, kMax);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, ValueSpansZeroToOne) {
    Random random(3);
    // Each extreme starts at the opposite end, so the samples alone decide it.
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    // About 20 of the 20000 draws should fall below 0.001. The mean has a standard error near
    // 0.002, so 0.01 allows about five of them.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_NEAR(sum / count, 0.5, 0.01);
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
    // The last pair spans 6e38, more than the largest float, so computing b - a in float would
    // give infinity.
    const std::pair<float, float> cases[] = {
        {-2.5f, 7.0f}, {1.0f, 1.0f}, {10.0f, -10.0f}, {0.1f, 0.100001f}, {-3e38f, 3e38f}};
    Random random(8);
    for (const auto& [a, b] : cases) {
        SCOPED_TRACE(std::to_string(a) + ".." + std::to_string(b));
        for (int i = 0; i < 2000; ++i) {
            const float v = random.range(a, b);
            ASSERT_GE(v, std::min(a, b));
            ASSERT_LE(v, std::max(a, b));
        }
    }
}

TEST(PerlinNoise, StaysWithinZeroToOneAndVaries) {
    float lowest = 1.0f;
    float highest = 0.0f;
    // The steps do not divide 1, so the samples fall at varied places inside the cells and not
    // just on lattice points, where the noise is 0.5.
    for (float x = -40.0f; x < 40.0f; x += 0.173f) {
        for (float y = -40.0f; y < 40.0f; y += 0.191f) {
            const float n = perlinNoise(x, y);
            ASSERT_GE(n, 0.0f) << x << ", " << y;
            ASSERT_LE(n, 1.0f) << x << ", " << y;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
}

TEST(PerlinNoise, IsOneHalfOnLatticePoints) {
    const std::pair<float, float> points[] = {{0, 0},   {1, 0},     {0, 1},         {-1, -1},
                                              {17, -3}, {255, 256}, {-1000, 12345}, {1e9f, -1e9f}};
    for (const auto& [x, y] : points)
        EXPECT_EQ(perlinNoise(x, y), 0.5f) << x << ", " << y;
}

TEST(PerlinNoise, SmallStepsGiveSmallChanges) {
    Random random(21);
    // The limit of 0.01 allows a slope of ten. Near 300, floats lie about 0.00003 apart, so the
    // step is still resolved.
    const float step = 1e-3f;
    for (int i = 0; i < 2000; ++i) {
        const float x = random.range(-300.0f, 300.0f);
        const float y = random.range(-300.0f, 300.0f);
        const float here = perlinNoise(x, y);
        EXPECT_NEAR(perlinNoise(x + step, y), here, 0.01f) << x << ", " << y;
        EXPECT_NEAR(perlinNoise(x, y + step), here, 0.01f) << x << ", " << y;
    }
    // Across a cell border, where the corner gradients change.
    EXPECT_NEAR(perlinNoise(2.0f - step, 0.4f), perlinNoise(2.0f + step, 0.4f), 0.01f);
    // This crosses zero, where truncation instead of rounding down would put both points in the
    // same cell.
    EXPECT_NEAR(perlinNoise(-0.3f, -step), perlinNoise(-0.3f, step), 0.01f);
}

TEST(PerlinNoise, NonFiniteInputGivesOneHalf) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One non-finite coordinate is enough, and converting it to an integer cell would be
    // undefined.
    EXPECT_EQ(perlinNoise(nan, 0.3f), 0.5f);
    EXPECT_EQ(perlinNoise(0.3f, -inf), 0.5f);
}

}  // namespace
}  // namespace busway
