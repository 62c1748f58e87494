/*
 * Translates SDL key codes, mouse positions and gamepad input into the game's keys, layout
 * coordinates and tilt. The functions keep no state of their own, and an empty optional marks a
 * key or button that maps to nothing. axisFraction gives sticks the -1 to 1 range that the
 * steering threshold and the dead zone are measured in.
 */
#include "platform/device/DeviceMapping.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/UiLayout.h"

namespace busway {
namespace {

// Relies on letters, digits and function keys each forming an unbroken run in Key, as they do in
// SDL: SDLK_c is 2 past SDLK_a and so gives the key 2 past Key::A.
Key offset(Key first, std::int32_t by) {
    return static_cast<Key>(static_cast<std::int32_t>(first) + by);
}

}  // namespace

std::optional<Key> keyFromKeycode(std::int32_t keycode) {
    // SDL reports letters in lower case whatever the shift state.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return offset(Key::A, keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return offset(Key::Digit0, keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return offset(Key::F1, keycode - SDLK_F1);
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

glm::vec2 windowToLayout(glm::ivec2 point, glm::ivec2 windowSize) {
    const glm::vec2 layout = layoutScreenFor(windowSize);
    // A side of 0 would divide by zero below, so it counts as 1.
    const glm::vec2 window = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 centre = glm::vec2(point) + 0.5f;
    // Subtracting from the height flips y: in a window 100 points high, row 0 at the top lands at
    // 99.5 / 100 of the layout height and row 99 at 0.5 / 100.
    return {centre.x / window.x * layout.x, (window.y - centre.y) / window.y * layout.y};
}

float axisFraction(std::int16_t raw) {
    // The negative range is one longer; clamping keeps both ends at exactly -1 and 1.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

PadKeys padKeys(const PadAxes& axes) {
    return {axes.rightTrigger > kTriggerThreshold, axes.leftTrigger > kTriggerThreshold,
            axes.leftX<-kStickSteerThreshold, axes.leftX> kStickSteerThreshold};
}

std::optional<Key> keyFromPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::N;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::R;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

float emulatedTiltX(bool leftKey, bool rightKey, float stickX) {
    // With both keys down they cancel out, and the stick decides as if neither were held.
    if (leftKey != rightKey) return rightKey ? kFullTilt : -kFullTilt;
    const float beyond = std::abs(stickX) - kStickDeadZone;
    if (beyond <= 0.0f) return 0.0f;
    // Dividing by the range left past the dead zone makes the tilt grow from 0 at its edge instead
    // of jumping: a stick at -0.55 is 0.45 beyond, half of 0.9, which gives -0.25 g.
    return std::copysign(std::min(beyond / (1.0f - kStickDeadZone), 1.0f) * kFullTilt, stickX);
}

}  // namespace busway
