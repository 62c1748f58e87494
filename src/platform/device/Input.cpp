/*
 * Turns queued key, pointer and tilt events into a state that holds still for a frame. The push
 * calls and setAcceleration only append to queue_; the first update() of a frame clears the
 * previous frame's edges, then applies the queue in order to keys_, pointers_ and acceleration_,
 * noting in frameEvents_ what took effect. The static queries read the current engine's Input;
 * without one, no key is held, there are no pointers and the device lies at rest.
 */
#include "platform/device/Input.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace busway {
namespace {

// The position is the key: entry i names static_cast<Key>(i), so the list must follow the order of
// the Key enumerators. A list shorter than kKeyCount would still compile, with empty names at its
// end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    // clang-format off
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "escape", "space", "enter", "tab", "backspace", "up", "down", "left", "right",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    // clang-format on
};

// A device lying flat, screen up.
const glm::vec3 kRestingAcceleration(0.0f, 0.0f, -1.0f);

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal also compares lengths, so "f1" does not match "f10".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Reports a wrong type or an unknown name to the reader and returns nothing, upon which both
// codecs below leave the field's value as it was.
std::optional<Key> readKeyName(const nlohmann::json& v, FieldReader& r) {
    if (!v.is_string()) {
        codec::wrongType(r, FieldCodec<Key>::label(), v);
        return std::nullopt;
    }
    const std::optional<Key> key = keyFromName(v.get<std::string>());
    if (!key) r.error("unknown key \"" + v.get<std::string>() + "\"");
    return key;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (equalsIgnoringCase(kKeyNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

Input::Input() : acceleration_(kRestingAcceleration) {}

Input* Input::find() {
    return Engine::exists() ? Engine::current().findSystem<Input>() : nullptr;
}

bool Input::held(Key key) {
    const Input* input = find();
    return input && input->isHeld(key);
}

bool Input::pressed(Key key) {
    const Input* input = find();
    return input && input->wasPressed(key);
}

bool Input::released(Key key) {
    const Input* input = find();
    return input && input->wasReleased(key);
}

glm::vec3 Input::acceleration() {
    const Input* input = find();
    return input ? input->currentAcceleration() : kRestingAcceleration;
}

std::size_t Input::pointerCount() {
    const Input* input = find();
    return input ? input->pointers_.size() : 0;
}

const Pointer& Input::pointer(std::size_t index) {
    const Input* input = find();
    const std::size_t count = input ? input->pointers_.size() : 0;
    // Without an Input the count is 0, so every index throws here and the null pointer is not
    // reached below.
    if (index >= count)
        throw std::out_of_range("Input::pointer(" + std::to_string(index) + "): only " +
                                std::to_string(count) + " pointers this frame");
    return input->pointers_[index];
}

void Input::pushKeyDown(Key key) {
    queue_.push_back({InputEvent::Type::KeyDown, key});
}

void Input::pushKeyUp(Key key) {
    queue_.push_back({InputEvent::Type::KeyUp, key});
}

void Input::pushPointerDown(int pointerId, glm::vec2 screenPos) {
    // Key::A only fills the key's slot in the event; applyPointer() does not read it.
    queue_.push_back({InputEvent::Type::PointerDown, Key::A, pointerId, screenPos});
}

void Input::pushPointerMove(int pointerId, glm::vec2 screenPos) {
    queue_.push_back({InputEvent::Type::PointerMove, Key::A, pointerId, screenPos});
}

void Input::pushPointerUp(int pointerId, glm::vec2 screenPos) {
    queue_.push_back({InputEvent::Type::PointerUp, Key::A, pointerId, screenPos});
}

void Input::setAcceleration(glm::vec3 g) {
    InputEvent tilt{InputEvent::Type::Tilt};
    tilt.acceleration = g;
    queue_.push_back(tilt);
}

void Input::update() {
    const std::int64_t frame = Engine::exists() ? Engine::current().clock().frameCount : 0;
    // A second call in the same frame leaves the queue for a later one, so pressed and released
    // stay set for the whole frame.
    if (frame == appliedFrame_) return;
    appliedFrame_ = frame;

    frameEvents_.clear();
    for (KeyState& key : keys_)
        key.pressed = key.released = false;
    // A pointer that went up stays listed as Ended until this point, so the frame of its release
    // can still see it.
    std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = glm::vec2(0.0f);
    }

    for (const InputEvent& event : queue_)
        apply(event);
    queue_.clear();
}

void Input::apply(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::KeyDown: {
            KeyState& key = keys_[index(event.key)];
            if (key.held) return;  // auto-repeat is not a new press
            key.held = key.pressed = true;
            break;
        }
        case InputEvent::Type::KeyUp: {
            KeyState& key = keys_[index(event.key)];
            if (!key.held) return;
            key.held = false;
            // Down and up in one batch leave pressed and released both true with held false, so a
            // quick tap shows in the edges even though held misses it.
            key.released = true;
            break;
        }
        case InputEvent::Type::Tilt:
            acceleration_ = event.acceleration;
            break;
        default:
            return applyPointer(event);
    }
    // Repeated downs and ups of keys not held have returned by now, and pointer events are noted
    // by applyPointer(), so nothing is listed twice.
    frameEvents_.push_back(event);
}

void Input::applyPointer(const InputEvent& event) {
    Pointer* known = pointerWithId(event.pointerId);
    // A pointer that ended this frame and comes down again is a new press.
    if (known && known->phase == PointerPhase::Ended) {
        if (event.type != InputEvent::Type::PointerDown) return;
        // The ended entry goes first so that an id appears once in the list. The erase leaves
        // known dangling, hence the reset to null.
        std::erase_if(pointers_, [&](const Pointer& p) { return p.id == event.pointerId; });
        known = nullptr;
    }
    InputEvent applied = event;
    switch (event.type) {
        case InputEvent::Type::PointerDown:
            if (known) {
                // A second down without an up: the driver lost the up; treat it as a move.
                applied.type = InputEvent::Type::PointerMove;
                break;
            }
            pointers_.push_back({event.pointerId, event.position, glm::vec2(0.0f), event.position,
                                 Engine::exists() ? Engine::current().clock().realTime : 0.0,
                                 PointerPhase::Began});
            frameEvents_.push_back(applied);
            return;
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
            if (!known) return;  // the press happened outside the screen or before a launch
            break;
        default:
            return;
    }
    // Adds up, since several moves may come in one frame: x from 10 to 14 to 20 gives 4 + 6 = 10.
    // It must run before position is overwritten.
    known->delta += event.position - known->position;
    known->position = event.position;
    // Began survives moves in the same frame, so the press is not hidden, but an up replaces it: a
    // tap within one frame shows as Ended, with its down still in frameEvents_.
    if (applied.type == InputEvent::Type::PointerUp)
        known->phase = PointerPhase::Ended;
    else if (known->phase != PointerPhase::Began)
        known->phase = PointerPhase::Moved;
    frameEvents_.push_back(applied);
}

// The result points into pointers_, so adding or erasing a pointer invalidates it.
Pointer* Input::pointerWithId(int id) {
    auto found = std::find_if(pointers_.begin(), pointers_.end(),
                              [id](const Pointer& p) { return p.id == id; });
    return found == pointers_.end() ? nullptr : &*found;
}

void FieldCodec<Key>::read(Key& out, const nlohmann::json& v, FieldReader& r) {
    if (const std::optional<Key> key = readKeyName(v, r)) out = *key;
}

void FieldCodec<std::optional<Key>>::read(std::optional<Key>& out, const nlohmann::json& v,
                                          FieldReader& r) {
    // An explicit null clears the key, unlike a faulty value, which keeps the old one.
    if (v.is_null()) return out.reset();
    if (const std::optional<Key> key = readKeyName(v, r)) out = key;
}

}  // namespace busway
