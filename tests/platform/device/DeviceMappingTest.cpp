/*
 * Checks the conversions between SDL's raw values and the game's own terms: keycodes and pad
 * buttons to keys, window points to layout coordinates, and stick and trigger readings to held
 * keys or tilt. Each conversion is called with plain values and its result compared with a table,
 * with no window or controller opened. The layout tests build on each other: the point mapping is
 * only right if the layout screen has the size that the tests before it expect.
 */
#include "platform/device/DeviceMapping.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiLayout.h"

namespace busway {
namespace {

// Walks the whole enum by index, so a key added without a keycode mapping, or with a name SDL
// doesn't know, fails here.
TEST(KeyFromKeycode, EveryGameKeyComesFromTheSdlKeyOfItsName) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        // SDL names the enter key after the carriage return.
        const std::string name = key == Key::Enter ? "Return" : std::string(keyName(key));
        const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
        // Stops at an unknown name, because looking up SDLK_UNKNOWN would say nothing about this
        // key.
        ASSERT_NE(code, SDLK_UNKNOWN) << name;
        EXPECT_EQ(keyFromKeycode(code), key) << name;
    }
}

TEST(KeyFromKeycode, KnowsTheOtherNamesAndNothingElse) {
    const std::vector<std::pair<SDL_Keycode, std::optional<Key>>> cases = {
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_AC_BACK, Key::Escape}, {SDLK_F13, std::nullopt},
        {SDLK_LSHIFT, std::nullopt}, {SDLK_KP_1, std::nullopt},   {SDLK_UNKNOWN, std::nullopt},
        {'W', std::nullopt},  // SDL only reports letters in lower case
    };
    for (const auto& [code, key] : cases)
        EXPECT_EQ(keyFromKeycode(code), key) << SDL_GetKeyName(code);
}

TEST(LayoutScreen, Is720HighAndAsWideAsTheWindowsShapeDownTo4By3) {
    EXPECT_EQ(layoutScreenFor({1280, 720}), glm::vec2(1280.0f, 720.0f));
    EXPECT_EQ(layoutScreenFor({1920, 1080}), glm::vec2(1280.0f, 720.0f));
    EXPECT_EQ(layoutScreenFor({800, 600}), glm::vec2(960.0f, 720.0f));
    // Height stays 720 and width follows the shape: 2520 * 720 / 1080 = 1680.
    EXPECT_EQ(layoutScreenFor({2520, 1080}), glm::vec2(1680.0f, 720.0f));
    EXPECT_EQ(layoutScreenFor({0, 0}), glm::vec2(1280.0f, 720.0f)) << "a window not yet sized";
}

TEST(LayoutScreen, IsTallerRatherThanNarrowerThan960ForNarrowWindows) {
    // A shape narrower than 4:3 fixes the width at 960 and lets the height grow: 960 * 1024 / 1280
    // = 768.
    EXPECT_EQ(layoutScreenFor({1280, 1024}), glm::vec2(960.0f, 768.0f));
    EXPECT_EQ(layoutScreenFor({600, 1200}), glm::vec2(960.0f, 1920.0f));
}

TEST(WindowToLayout, FlipsYAndScalesPointCentresToTheLayoutScreen) {
    struct Row {
        glm::ivec2 window;
        glm::ivec2 point;
        glm::vec2 layout;
    };
    // A point stands for the middle of its pixel, so half is added before scaling. In a 1920x1080
    // window the scale is 2/3, so point 0 maps to 0.5 * 2/3 = 1/3 from the left, and to 720 - 1/3
    // in y because layout y grows upwards. A 1280x1024 window has a 960x768 layout and a scale of
    // 0.75, which gives 0.375 and 768 - 0.375 = 767.625.
    const std::vector<Row> rows = {
        {{1920, 1080}, {0, 0}, {1.0f / 3.0f, 720.0f - 1.0f / 3.0f}},
        {{1920, 1080}, {959, 539}, {639.667f, 360.333f}},
        {{1920, 1080}, {1919, 1079}, {1280.0f - 1.0f / 3.0f, 1.0f / 3.0f}},
        {{1280, 1024}, {0, 0}, {0.375f, 767.625f}},
        {{1280, 1024}, {640, 512}, {480.375f, 383.625f}},
        {{1280, 1024}, {1279, 1023}, {959.625f, 0.375f}},
    };
    for (const Row& row : rows) {
        const glm::vec2 mapped = windowToLayout(row.point, row.window);
        EXPECT_NEAR(mapped.x, row.layout.x, 1e-3f) << row.window.x << "x" << row.window.y;
        EXPECT_NEAR(mapped.y, row.layout.y, 1e-3f) << row.window.x << "x" << row.window.y;
    }
}

TEST(PadAxes, HoldThePedalsAndSteerKeysPastTheirThresholds) {
    // The 16-bit range is lopsided, yet both ends must give exactly one in size. A single divisor
    // for both signs would miss one end or overshoot it.
    EXPECT_EQ(axisFraction(-32768), -1.0f);
    EXPECT_EQ(axisFraction(32767), 1.0f);
    EXPECT_EQ(axisFraction(0), 0.0f);

    struct Row {
        PadAxes axes;
        PadKeys keys;  // accelerate, brake, left, right
    };
    // The rows sit just either side of each threshold: between 0.29 and 0.31 for the triggers,
    // between 0.34 and 0.36 for the stick. The last row shows that both pedals can be held at
    // once.
    const std::vector<Row> rows = {
        {{0.0f, 0.29f, 0.29f}, {false, false, false, false}},
        {{0.0f, 0.0f, 0.31f}, {true, false, false, false}},
        {{0.0f, 0.31f, 0.0f}, {false, true, false, false}},
        {{-0.34f, 0.0f, 0.0f}, {false, false, false, false}},
        {{-0.36f, 0.0f, 0.0f}, {false, false, true, false}},
        {{0.34f, 0.0f, 0.0f}, {false, false, false, false}},
        {{0.36f, 0.0f, 0.0f}, {false, false, false, true}},
        {{1.0f, 1.0f, 1.0f}, {true, true, false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "stick " << row.axes.leftX << ", triggers "
                                        << row.axes.leftTrigger << " " << row.axes.rightTrigger);
        const PadKeys keys = padKeys(row.axes);
        EXPECT_EQ(keys.accelerate, row.keys.accelerate);
        EXPECT_EQ(keys.brake, row.keys.brake);
        EXPECT_EQ(keys.left, row.keys.left);
        EXPECT_EQ(keys.right, row.keys.right);
    }
}

TEST(PadButtons, NitroResetAndPause) {
    EXPECT_EQ(keyFromPadButton(SDL_CONTROLLER_BUTTON_A), Key::N);
    EXPECT_EQ(keyFromPadButton(SDL_CONTROLLER_BUTTON_B), Key::R);
    EXPECT_EQ(keyFromPadButton(SDL_CONTROLLER_BUTTON_START), Key::Escape);
    // Buttons without a game key give nullopt rather than some default key.
    EXPECT_EQ(keyFromPadButton(SDL_CONTROLLER_BUTTON_X), std::nullopt);
    EXPECT_EQ(keyFromPadButton(SDL_CONTROLLER_BUTTON_BACK), std::nullopt);
}

TEST(EmulatedTilt, KeysTiltFullyTheStickInProportionPastItsDeadZone) {
    struct Row {
        bool left, right;
        float stick;
        float tilt;
    };
    // Past a dead zone of 0.1 the stick is rescaled so that tilt starts from zero: (0.55 - 0.1) /
    // 0.9 * 0.5 = 0.25. Full deflection gives 0.5, the same as a key.
    const std::vector<Row> rows = {
        {true, false, 0.0f, -0.5f},   {false, true, 0.0f, 0.5f},
        {true, false, 1.0f, -0.5f},  // a key wins over the stick
        {true, true, 0.55f, 0.25f},  // both keys: the stick steers
        {false, false, 0.1f, 0.0f},   {false, false, -0.05f, 0.0f},
        {false, false, 0.55f, 0.25f}, {false, false, -1.0f, -0.5f},
        {false, false, 1.0f, 0.5f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(emulatedTiltX(row.left, row.right, row.stick), row.tilt, 1e-6f)
            << row.left << row.right << " stick " << row.stick;
}

}  // namespace
}  // namespace busway
