/*
 * Checks how the render scale follows frame times: down when frames run over the budget, up when
 * they are light, and always within the range passed in with each frame. Each test feeds a fresh
 * object runs of equal frame times and reads the scale that comes back.
 */
#include "platform/render/DynamicResolution.h"

#include <gtest/gtest.h>

namespace busway {
namespace {

// Heavy must lower the scale and light must raise it; just under the budget must do neither.
constexpr double kHeavy = DynamicResolution::kBudget * 1.5;
constexpr double kLight = DynamicResolution::kBudget * 0.4;
constexpr double kJustUnder = DynamicResolution::kBudget * 0.9;

// Returns the scale of the last frame only. With no frames it would return 0, so a count such as
// kSettleFrames - 2 has to stay above zero.
float feed(DynamicResolution& dynamic, double seconds, int frames, float highest, float lowest) {
    float scale = 0.0f;
    for (int i = 0; i < frames; ++i)
        scale = dynamic.update(seconds, highest, lowest);
    return scale;
}

TEST(DynamicResolution, StartsAtTheHighestAndStepsDownOnlyAfterFramesSettle) {
    DynamicResolution dynamic;
    EXPECT_FLOAT_EQ(dynamic.update(kHeavy, 0.75f, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(feed(dynamic, kHeavy, DynamicResolution::kSettleFrames - 2, 0.75f, 0.5f),
                    0.75f);
    // Call number kSettleFrames: one above, kSettleFrames - 2 in the run, and this one.
    EXPECT_FLOAT_EQ(dynamic.update(kHeavy, 0.75f, 0.5f), 0.75f - DynamicResolution::kStep);
    EXPECT_FLOAT_EQ(feed(dynamic, kHeavy, DynamicResolution::kSettleFrames - 1, 0.75f, 0.5f),
                    0.75f - DynamicResolution::kStep)
        << "the next step waits for the last one to show";
    EXPECT_FLOAT_EQ(dynamic.update(kHeavy, 0.75f, 0.5f), 0.75f - 2 * DynamicResolution::kStep);
}

TEST(DynamicResolution, HeavyFramesGoDownToTheFloorAndLightOnesBackToTheTop) {
    DynamicResolution dynamic;
    EXPECT_FLOAT_EQ(feed(dynamic, kHeavy, 200, 1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(feed(dynamic, kLight, 200, 1.0f, 0.5f), 1.0f);
}

TEST(DynamicResolution, FramesJustInsideTheBudgetHoldTheScale) {
    DynamicResolution dynamic;
    feed(dynamic, kHeavy, 3 * DynamicResolution::kSettleFrames, 1.0f, 0.5f);
    const float lowered = feed(dynamic, kJustUnder, DynamicResolution::kSettleFrames, 1.0f, 0.5f);
    // At the top the scale could not rise anyway, so holding it would prove nothing about frames
    // just under the budget.
    ASSERT_LT(lowered, 1.0f);
    EXPECT_FLOAT_EQ(feed(dynamic, kJustUnder, 200, 1.0f, 0.5f), lowered);
}

TEST(DynamicResolution, OneSlowFrameAmongLightOnesChangesNothing) {
    DynamicResolution dynamic;
    feed(dynamic, kJustUnder, 5, 1.0f, 0.5f);
    dynamic.update(DynamicResolution::kBudget * 2.0, 1.0f, 0.5f);
    // Only the last scale is read, but frames just under the budget never raise it, so a step down
    // would still show here.
    EXPECT_FLOAT_EQ(feed(dynamic, kJustUnder, 100, 1.0f, 0.5f), 1.0f);
}

TEST(DynamicResolution, ARangeOfOneValueHoldsItAndANewRangeClampsAtOnce) {
    DynamicResolution dynamic;
    EXPECT_FLOAT_EQ(feed(dynamic, kHeavy, 100, 0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(feed(dynamic, kHeavy, 100, 1.0f, 1.0f), 1.0f);
    const float clamped = dynamic.update(kHeavy, 0.6f, 0.2f);  // a preset with a lower top
    EXPECT_LE(clamped, 0.6f);
    // The heavy frames go on, so this call may clamp and also step down; hence a band one step
    // wide.
    EXPECT_GE(clamped, 0.6f - DynamicResolution::kStep);
}

}  // namespace
}  // namespace busway
