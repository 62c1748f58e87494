#include "art/sound/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace busway::synth {
namespace {

TEST(SynthTest, WrapTailAddsWhatRingsPastTheLoopToItsStart) {
    std::vector<float> s{1, 2, 3, 4, 5, 6, 7, 8, 9};
    wrapTail(s, 4);
    EXPECT_EQ(s, (std::vector<float>{1 + 5 + 9, 2 + 6, 3 + 7, 4 + 8}));
}

TEST(SynthTest, CrossfadeLoopStartsWithWhatFollowsTheEndAndKeepsTheRest) {
    // A tone whose cycles do not fit the loop: cut plainly it would jump at the seam.
    constexpr int kLoop = 1000, kOverhang = 100;
    std::vector<float> tone(kLoop + kOverhang);
    for (int i = 0; i < static_cast<int>(tone.size()); ++i)
        tone[i] = std::sin(0.0137f * i);
    std::vector<float> s = tone;
    crossfadeLoop(s, kLoop);

    ASSERT_EQ(s.size(), static_cast<std::size_t>(kLoop));
    EXPECT_FLOAT_EQ(s[0], tone[kLoop]);
    for (int i = kOverhang; i < kLoop; ++i)
        ASSERT_EQ(s[i], tone[i]) << i;
    // Inside the blend a step is the tone's own (0.0137) plus the weights' (pi / 2 / overhang
    // per sample) times the gap between the two blended tones (at most 2).
    const float blendStep = 0.0137f + 3.1416f / kOverhang;
    for (int i = 1; i < kLoop; ++i)
        ASSERT_LT(std::fabs(s[i] - s[i - 1]), blendStep) << i;
    EXPECT_LT(std::fabs(s[0] - s[kLoop - 1]), 0.0137f) << "the seam is an ordinary step";
}

TEST(SynthTest, OscillatorsStayInRangeAndRepeatEveryCycle) {
    for (double phase : {0.0, 0.13, 0.5, 0.77, 3.25, -0.4, 1e6 + 0.3}) {
        for (float v : {sine(phase), triangle(phase), saw(phase), pulse(phase, 0.3f)}) {
            EXPECT_LE(std::fabs(v), 1.0f) << phase;
        }
        EXPECT_NEAR(sine(phase), sine(phase + 1.0), 1e-4f) << phase;
        EXPECT_NEAR(saw(phase), saw(phase + 2.0), 1e-4f) << phase;
        EXPECT_NEAR(sine(phase), static_cast<float>(std::sin(2.0 * 3.141592653589793 * phase)),
                    1e-4f)
            << phase;
    }
}

}  // namespace
}  // namespace busway::synth
