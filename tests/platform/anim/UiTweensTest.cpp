/*
 * Checks the tween helpers for widgets: a slider has to climb from its current value in whole
 * steps, and a text has to finish on its target.
 */
#include "platform/anim/UiTweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

TEST(UiTweensTest, ASliderClimbsInWholeStepsFromWhereItStands) {
    test::TestEngine t;
    auto& bar = t.create("LoadingBar").addComponent<Slider>();
    bar.setMaxValue(100.0f);
    bar.setValue(40.0f);
    std::vector<float> values;
    // Added after setValue(40), so the list holds what the tween sets and not the starting value.
    bar.addListener([&](float v) { values.push_back(v); });

    tweenSliderValue(bar, bar.maxValue(), 1.0f);
    // Halfway from 40 to 100 is about 70, strictly between the two bounds; the further 0.6 s
    // passes the 1 s duration.
    t.run(0.5);
    EXPECT_GT(bar.value(), 40.0f);
    EXPECT_LT(bar.value(), 100.0f);
    t.run(0.6);
    EXPECT_EQ(bar.value(), 100.0f);
    for (float v : values)
        EXPECT_EQ(v, std::round(v));
}

TEST(UiTweensTest, ATextRevealEndsOnItsTargetAndDiesWithTheWidget) {
    test::TestEngine t;
    auto& reward = t.create("RewardText").addComponent<Text>();
    tweenText(reward, " 437", 0.5f, true);
    t.run(1.0);
    EXPECT_EQ(reward.text(), " 437");

    SceneObject& doomed = t.create("Earning");
    auto& earning = doomed.addComponent<Text>();
    TweenHandle handle = tweenText(earning, " 900 $ ", 1.0f, false);
    t.frame();
    t.engine().destroy(doomed);
    t.run(1.0);
    EXPECT_FALSE(handle.active());
}

}  // namespace
}  // namespace busway
