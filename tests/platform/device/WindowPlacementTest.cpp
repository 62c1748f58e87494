/*
 * Checks where and how large the game window opens, using plain rectangles in place of real
 * displays. A saved placement is used when it has a size, and is fitted into the display it
 * overlaps most. Otherwise a size is worked out from the first display in the list and centred
 * there.
 */
#include "platform/device/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace busway {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// WindowPlacement. Without it a failed comparison would print raw bytes.
void PrintTo(const WindowPlacement& p, std::ostream* out) {
    *out << p.box.size.x << "x" << p.box.size.y << " at " << p.box.origin.x << ","
         << p.box.origin.y << (p.fullscreen ? ", full screen" : "");
}

namespace {

TEST(FittedWindowSize, TakesAShareOfTheDesktopAt16By9WhereItFits) {
    // The share is four fifths: 1920 * 0.8 = 1536 and 1080 * 0.8 = 864. At 2560x1080 the height
    // allows 864, so the width is 864 * 16 / 9 = 1536 rather than 2048. On a 600x400 desktop
    // staying inside it matters more than the shape, so the width is cut to 600 while the height
    // stays at 360.
    const std::vector<std::pair<glm::ivec2, glm::ivec2>> cases = {
        {{1920, 1080}, {1536, 864}},
        {{1920, 1040}, {1478, 832}},   // a panel takes height: the height decides
        {{800, 600}, {640, 360}},      // the minimum
        {{1280, 1024}, {1024, 576}},
        {{2560, 1080}, {1536, 864}},   // ultra-wide: the height decides
        {{3840, 2160}, {3072, 1728}},
        {{600, 400}, {600, 360}},      // smaller than the minimum: never off the desktop
        {{0, 0}, kMinimumWindowSize},  // a display that reports nothing
    };
    for (const auto& [usable, size] : cases)
        EXPECT_EQ(fittedWindowSize(usable), size) << usable.x << "x" << usable.y;
}

TEST(ChooseWindowPlacement, OpensAFirstWindowCentredOnThePrimaryDisplay) {
    // The first entry counts as the primary display. Centring there gives (800 - 640) / 2 = 80 and
    // (600 - 360) / 2 = 120.
    const std::vector<DesktopBox> displays = {{{0, 0}, {800, 600}}, {{800, 0}, {1920, 1080}}};
    EXPECT_EQ(chooseWindowPlacement(std::nullopt, displays),
              (WindowPlacement{{{80, 120}, {640, 360}}, false}));
    EXPECT_EQ(chooseWindowPlacement(std::nullopt, {}),
              (WindowPlacement{{{128, 72}, {1024, 576}}, false}))
        << "no display reported: fitted to a 1280x720 one";
}

TEST(ChooseWindowPlacement, KeepsASavedPlacementOnTheDisplayItIsMostOn) {
    const std::vector<DesktopBox> displays = {{{0, 0}, {1920, 1040}}, {{1920, 0}, {1280, 1024}}};
    struct Case {
        const char* what;
        WindowPlacement saved;
        WindowPlacement opened;
    };
    // A window is moved before it is shrunk: one 576 high on a display of 1040 can start no lower
    // than 1040 - 576 = 464. The one at x 1800 has 120 of its 1000 columns on the first display
    // and 880 on the second, so it moves right to 1920. A window that touches no display keeps its
    // size and is centred: (1920 - 1024) / 2 = 448.
    const Case cases[] = {
        {"as it was", {{{100, 50}, {1024, 576}}, false}, {{{100, 50}, {1024, 576}}, false}},
        {"full screen again", {{{100, 50}, {1024, 576}}, true}, {{{100, 50}, {1024, 576}}, true}},
        {"on the second display", {{{2000, 100}, {800, 600}}, false},
         {{{2000, 100}, {800, 600}}, false}},
        {"half off the bottom: moved up", {{{100, 800}, {1024, 576}}, false},
         {{{100, 464}, {1024, 576}}, false}},
        {"larger than the display: shrunk into it", {{{-50, -50}, {2400, 1400}}, false},
         {{{0, 0}, {1920, 1040}}, false}},
        {"mostly on the second: kept there", {{{1800, 0}, {1000, 500}}, false},
         {{{1920, 0}, {1000, 500}}, false}},
        {"on a display that is gone: centred on the primary",
         {{{5000, 3000}, {1024, 576}}, false}, {{{448, 232}, {1024, 576}}, false}},
        {"smaller than the minimum: grown to it", {{{10, 10}, {100, 50}}, false},
         {{{10, 10}, kMinimumWindowSize}, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseWindowPlacement(c.saved, displays), c.opened) << c.what;
}

TEST(ChooseWindowPlacement, IgnoresASavedPlacementWithoutASize) {
    const std::vector<DesktopBox> displays = {{{0, 0}, {1920, 1080}}};
    // Nothing of the sizeless placement is kept, not even its full-screen flag. The result is the
    // same as for a first window.
    EXPECT_EQ(chooseWindowPlacement(WindowPlacement{{{10, 10}, {0, 0}}, true}, displays),
              (WindowPlacement{{{192, 108}, {1536, 864}}, false}));
}

}  // namespace
}  // namespace busway
