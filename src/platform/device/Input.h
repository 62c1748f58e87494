#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/FieldCodecs.h"

namespace busway {

enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Space, Enter, Tab, Backspace, Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

// "w", "7", "escape", "f1": the names scene files and scenarios use; any letter case.
std::optional<Key> keyFromName(std::string_view name);
// The lower-case name keyFromName reads back.
std::string_view keyName(Key key);

enum class PointerPhase { Began, Moved, Stationary, Ended };

// A finger (or the mouse) on the screen, in pixels of the 1280x720 reference screen, origin
// bottom-left, y up.
struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // moved since the previous frame
    glm::vec2 pressPosition{0.0f};
    double pressRealTime = 0.0;
    PointerPhase phase = PointerPhase::Began;
};

// One device event as it was applied in this frame's input phase, in arrival order.
struct InputEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Tilt };
    Type type;
    Key key = Key::A;   // key events
    int pointerId = 0;  // pointer events
    glm::vec2 position{0.0f};
    glm::vec3 acceleration{0.0f};  // tilt
};

// Keys, pointers and device tilt. Drivers (the headless scenario runner, the window) push events
// at any time; they are applied in order at the frame's input phase, so every script of a frame
// sees the same state.
class Input : public EngineSystem {
  public:
    Input();

    // Script-facing reads of the current engine's input; nothing is held without an engine.
    static bool held(Key key);
    // Went down / up in this frame.
    static bool pressed(Key key);
    static bool released(Key key);
    // In g; on desktop the driver emulates tilt.
    static glm::vec3 acceleration();
    // Pointers down, plus those that ended this frame (phase Ended).
    static std::size_t pointerCount();
    static const Pointer& pointer(std::size_t index);

    // Driver side.
    void pushKeyDown(Key key);
    void pushKeyUp(Key key);
    void pushPointerDown(int pointerId, glm::vec2 screenPos);
    void pushPointerMove(int pointerId, glm::vec2 screenPos);
    void pushPointerUp(int pointerId, glm::vec2 screenPos);
    void setAcceleration(glm::vec3 g);

    // Applies the queued events once per frame; later calls in the same frame do nothing, so the
    // UI can make sure the device state is current before it dispatches.
    void update();
    void inputPhase() override { update(); }

    // What update() applied this frame.
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

    bool isHeld(Key key) const { return keys_[index(key)].held; }
    bool wasPressed(Key key) const { return keys_[index(key)].pressed; }
    bool wasReleased(Key key) const { return keys_[index(key)].released; }
    glm::vec3 currentAcceleration() const { return acceleration_; }
    const std::vector<Pointer>& pointers() const { return pointers_; }

  private:
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static Input* find();
    void apply(const InputEvent& event);
    void applyPointer(const InputEvent& event);
    Pointer* pointerWithId(int id);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> frameEvents_;
    std::array<KeyState, kKeyCount> keys_{};
    std::vector<Pointer> pointers_;
    glm::vec3 acceleration_;
    std::int64_t appliedFrame_ = -1;
};

// Key fields in scene files hold a key name.
template <>
struct FieldCodec<Key> : PlainCopy<Key> {
    static std::string label() { return "key name"; }
    static void read(Key& out, const nlohmann::json& v, FieldReader& r);
};

template <>
struct FieldCodec<std::optional<Key>> : PlainCopy<std::optional<Key>> {
    static std::string label() { return "key name"; }
    static void read(std::optional<Key>& out, const nlohmann::json& v, FieldReader& r);
};

}  // namespace busway
