#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "platform/device/Input.h"

namespace busway {

// How the desktop's devices reach the game: the same keys, pointers and tilt a phone's would.

// The key of an SDL key code (the value of an SDL_Keycode); none for keys the game has no use for.
std::optional<Key> keyFromKeycode(std::int32_t keycode);

// A mouse position (window points, origin top-left, y down) in reference pixels of the layout
// screen (origin bottom-left, y up), taken at the centre of the point.
glm::vec2 windowToLayout(glm::ivec2 point, glm::ivec2 windowSize);

// A gamepad's axes as fractions: sticks -1..1, triggers 0..1.
struct PadAxes {
    float leftX = 0.0f;
    float leftTrigger = 0.0f;
    float rightTrigger = 0.0f;
};

// The pedals and steer keys the axes hold down, as the keyboard would.
struct PadKeys {
    bool accelerate = false;  // W
    bool brake = false;       // S
    bool left = false;        // A
    bool right = false;       // D
};

inline constexpr float kTriggerThreshold = 0.3f;
inline constexpr float kStickSteerThreshold = 0.35f;
// Within this the stick reads as centred, so a worn stick does not steer.
inline constexpr float kStickDeadZone = 0.1f;
// The emulated tilt of a full turn, in g.
inline constexpr float kFullTilt = 0.5f;

// An SDL axis value (-32768..32767) as a fraction, -1..1.
float axisFraction(std::int16_t raw);
PadKeys padKeys(const PadAxes& axes);
// The key of an SDL game-controller button (an SDL_GameControllerButton value): A is nitro,
// B reset, Start pause; none for the rest.
std::optional<Key> keyFromPadButton(int button);

// The tilt x (g) the desktop pretends the device has: full tilt while the keyboard holds A or D
// alone, else in proportion to the stick past its dead zone.
float emulatedTiltX(bool leftKey, bool rightKey, float stickX);

}  // namespace busway
