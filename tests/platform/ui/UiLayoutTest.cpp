/*
 * Checks how anchors, pivot, position and size place a UI rect on screen. The parameterised test
 * sets one child's layout inside a fixed parent and compares the result with a worked rectangle.
 * The tree tests go on to nested rects, scaling, objects without a rect and objects outside a
 * canvas. Coordinates grow to the right and upwards from the bottom-left corner.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiTestScene.h"

namespace busway {
namespace {

struct RectCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    ScreenRect expected;  // inside a parent at (100,50)-(500,250)
};

class UiLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(UiLayout, PlacesARectInItsParent) {
    const RectCase& c = GetParam();
    test::UiTestScene s;
    SceneObject& parent = s.rect("Parent", s.canvas("Canvas"), {100, 50}, {400, 200});
    SceneObject& child = s.t.create("Child", &parent);
    auto& layout = child.addComponent<UiRect>();
    layout.setAnchorMin(c.anchorMin);
    layout.setAnchorMax(c.anchorMax);
    layout.setPivot(c.pivot);
    layout.setAnchoredPosition(c.anchoredPosition);
    layout.setSizeDelta(c.sizeDelta);
    // The rect's own answer and the system's lookup by object must agree.
    EXPECT_EQ(layout.screenRect(), c.expected) << c.what;
    EXPECT_EQ(UiSystem::screenRect(child), c.expected) << c.what;
}

// The size is the span between the anchors plus sizeDelta. The first case has no span, so it is 40
// x 20 around the parent's middle at (300, 150). In the second the top-right corner lands at (500
// - 10, 250 - 5) = (490, 245). The third is 400 - 20 by 200 - 10, which leaves 10 and 5 free on
// each side. The last is 200 * 0.25 = 50 high, moved 5 to the right.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiLayout,
    ::testing::Values(RectCase{"centred on the parent's middle",
                               {.5f, .5f},
                               {.5f, .5f},
                               {.5f, .5f},
                               {0, 0},
                               {40, 20},
                               {{280, 140}, {320, 160}}},
                      RectCase{"pinned to the top-right corner by its own top-right",
                               {1, 1},
                               {1, 1},
                               {1, 1},
                               {-10, -5},
                               {40, 20},
                               {{450, 225}, {490, 245}}},
                      RectCase{"stretched across with a margin",
                               {0, 0},
                               {1, 1},
                               {.5f, .5f},
                               {0, 0},
                               {-20, -10},
                               {{110, 55}, {490, 245}}},
                      RectCase{"stretched along the bottom quarter",
                               {0, 0},
                               {1, .25f},
                               {0, 0},
                               {5, 0},
                               {0, 0},
                               {{105, 50}, {505, 100}}}));

TEST(UiLayoutTree, NestedAnchorsScaleAndObjectsWithoutARect) {
    test::UiTestScene s;
    SceneObject& canvas = s.canvas("Canvas");
    // A full-screen stretched panel, then a bar in its upper half, then a slot in the bar.
    SceneObject& screen = s.t.create("Screen", &canvas);
    auto& full = screen.addComponent<UiRect>();
    full.setAnchorMin({0, 0});
    full.setAnchorMax({1, 1});
    full.setSizeDelta({0, 0});
    SceneObject& bar = s.t.create("Bar", &screen);
    auto& barRect = bar.addComponent<UiRect>();
    barRect.setAnchorMin({0, .5f});
    barRect.setAnchorMax({1, 1});
    // Takes 80 off the full width of 1280, shared evenly between the sides since the pivot is in
    // the middle: x runs from 40 to 1240.
    barRect.setSizeDelta({-80, 0});
    SceneObject& slot = s.rect("Slot", bar, {10, 20}, {100, 50});
    SceneObject& label = s.t.create("Label", &slot);  // no rect of its own

    EXPECT_EQ(*UiSystem::screenRect(bar), (ScreenRect{{40, 360}, {1240, 720}}));
    // The bar's corner (40, 360) plus (10, 20).
    EXPECT_EQ(*UiSystem::screenRect(slot), (ScreenRect{{50, 380}, {150, 430}}));
    // An object without a rect takes over that of its parent.
    EXPECT_EQ(*UiSystem::screenRect(label), *UiSystem::screenRect(slot));

    // Scaling the bar around its pivot (its centre at 640,540) carries the slot with it.
    bar.transform().setLocalScale({0.5f, 2.0f, 1.0f});
    // Half the width is 600 * 0.5 = 300 and half the height 180 * 2 = 360, measured from (640,
    // 540).
    EXPECT_EQ(*UiSystem::screenRect(bar), (ScreenRect{{340, 180}, {940, 900}}));
    // The slot's corners move about the bar's pivot: its left edge goes to 640 + (50 - 640) * 0.5
    // = 345 and its bottom to 540 + (380 - 540) * 2 = 220.
    EXPECT_EQ(*UiSystem::screenRect(slot), (ScreenRect{{345, 220}, {395, 320}}));
    // The slot's own scale works around its own pivot, its bottom-left corner.
    slot.transform().setLocalScale({2.0f, 0.5f, 1.0f});
    // The two scales multiply: the width is 100 * 0.5 * 2 = 100 and the height 50 * 2 * 0.5 = 50,
    // while the corner at (345, 220) stays put.
    EXPECT_EQ(*UiSystem::screenRect(slot), (ScreenRect{{345, 220}, {445, 270}}));
}

TEST(UiLayoutTree, OnlyObjectsUnderACanvasHaveAScreenRect) {
    test::UiTestScene s;
    SceneObject& world = s.t.create("World");
    SceneObject& sign = s.t.create("Sign", &world);
    sign.addComponent<UiRect>();
    // Having a UiRect is not enough: with no canvas above it there is nothing to measure against,
    // and the result is empty.
    EXPECT_FALSE(UiSystem::screenRect(sign));
    // A canvas needs no UiRect; it spans the whole reference screen.
    EXPECT_EQ(*UiSystem::screenRect(s.canvas("Canvas")),
              (ScreenRect{{0, 0}, {kReferenceWidth, kReferenceHeight}}));
}

}  // namespace
}  // namespace busway
