/*
 * Checks the values that sliders, toggles and image fills settle on and when they notify their
 * listeners. Slider values are tested without a canvas, as clamping and rounding need no layout,
 * while the event tests put the widget on a canvas and press it. A change by pointer or by code
 * notifies, but setting the same value again or using the WithoutNotify setters stays silent.
 */
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestScene.h"

namespace busway {
namespace {

struct SliderCase {
    float min, max;
    bool whole;
    float set, expected;
};

class SliderValues : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderValues, ClampsAndRounds) {
    const SliderCase& c = GetParam();
    test::TestEngine t;
    auto& slider = t.create("Slider").addComponent<Slider>();
    // The limits and the rounding are set first, so that the one setValue call is judged against
    // all of them.
    slider.setMinValue(c.min);
    slider.setMaxValue(c.max);
    slider.setWholeNumbers(c.whole);
    slider.setValue(c.set);
    EXPECT_EQ(slider.value(), c.expected);
}

// With whole numbers on, the result is the nearest whole number that lies within the limits. For
// 0.5 to 9.5, a value of 20 clamps to 9.5, which would round up to 10 and out of range, so 9 is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderValues,
    ::testing::Values(SliderCase{0, 1, false, 0.25f, 0.25f}, SliderCase{0, 1, false, 1.5f, 1.0f},
                      SliderCase{-2, 3, false, -9, -2}, SliderCase{0, 10, true, 3.4f, 3},
                      SliderCase{0, 10, true, 3.5f, 4}, SliderCase{0, 10, true, 12.7f, 10},
                      // Rounding must not step past a bound that is not whole.
                      SliderCase{0.5f, 9.5f, true, 20, 9}, SliderCase{-0.5f, 5, true, -3, 0},
                      // A min above the max still keeps within the two.
                      SliderCase{5, 1, false, 7, 5}));

TEST(SliderEvents, NotifiesOnChangeOnlyAndFollowsADrag) {
    test::UiTestScene s;
    SceneObject& object = s.panel("Volume", s.canvas("Menu"), {100, 0}, {200, 40});
    auto& slider = object.addComponent<Slider>();
    slider.setMaxValue(10);
    slider.setWholeNumbers(true);
    std::vector<float> heard;
    int bound = 0;
    slider.addListener([&](float v) { heard.push_back(v); });
    slider.onValueChanged().addListener([&] { ++bound; });

    slider.setValue(4);
    slider.setValue(4.2f);  // rounds to the same value: no change
    // Moves the value to 6 without telling either kind of listener, which is why both have heard
    // only the 4.
    slider.setValueWithoutNotify(6);
    EXPECT_EQ(slider.value(), 6);
    EXPECT_EQ(heard, (std::vector<float>{4}));
    EXPECT_EQ(bound, 1);

    // x = 150 is 50 along a width of 200, so 0.25 * 10 = 2.5, which rounds to 3.
    s.down(0, {150, 20});  // a quarter of the way along jumps there
    s.t.frame();
    // The rect ends at x = 300. The release at the same spot changes nothing, so 10 is heard once.
    s.move(0, {400, 20});  // past the end clamps
    s.up(0, {400, 20});
    s.t.frame();
    EXPECT_EQ(heard, (std::vector<float>{4, 3, 10}));

    slider.setInteractable(false);
    // Near the left end, so a slider that still listened would drop from 10 to almost nothing.
    s.tap({110, 20});
    EXPECT_EQ(slider.value(), 10);
}

TEST(ToggleEvents, AClickFlipsItAndCodeChangesNotifyToo) {
    test::UiTestScene s;
    SceneObject& object = s.panel("Sound", s.canvas("Menu"), {0, 0}, {50, 50});
    auto& toggle = object.addComponent<Toggle>();
    auto& mark = s.t.create("Check", &object).addComponent<Image>();
    // Handing over the graphic brings it in line with the toggle at once, before any change of
    // state.
    toggle.setGraphic(&mark);
    EXPECT_FALSE(mark.enabled()) << "the check mark shows the state";
    std::vector<bool> heard;
    toggle.addListener([&](bool on) { heard.push_back(on); });

    s.tap({25, 25});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.enabled());
    toggle.setIsOn(true);  // no change, no event
    toggle.setIsOn(false);
    toggle.setIsOnWithoutNotify(true);
    // The tap gave true and setIsOn(false) gave false; the other two calls add nothing. The toggle
    // is left on for the check below.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // The toggle is on at this point, so a tap that got through would switch it off and add a
    // third event.
    toggle.setInteractable(false);
    s.tap({25, 25});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST(ImageFill, FillAmountStaysWithinZeroAndOne) {
    test::TestEngine t;
    auto& image = t.create("Bar").addComponent<Image>();
    image.setFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.setFillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.setFillAmount(0.3f);
    EXPECT_EQ(image.fillAmount(), 0.3f);
}

}  // namespace
}  // namespace busway
