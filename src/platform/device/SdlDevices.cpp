/*
 * Turns SDL events into pushes on Input: handle routes each by type to the keyboard, mouse or
 * gamepad method. Keyboard keys and pad controls both go through keys_, filed under the device
 * that holds them, so one device can be released without naming its keys. Keyboard A and D and the
 * pad sticks also feed one tilt value, which updateTilt recomputes after a change to either. Pad
 * events count only once padAdded has put the pad in pads_.
 */
#include "platform/device/SdlDevices.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Input.h"

namespace busway {

// Needs SDL's controller subsystem still running, so the owner destroys this object before
// shutting it down.
SdlDevices::~SdlDevices() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
}

void SdlDevices::handle(const SDL_Event& event, glm::ivec2 windowSize, Input& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key(event.key, input);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return mouse(event, windowSize, input);
        case SDL_CONTROLLERDEVICEADDED:
            return padAdded(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED:
            return padRemoved(event.cdevice.which, input);
        case SDL_CONTROLLERAXISMOTION:
            return padAxis(event.caxis, input);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return padButton(event.cbutton, input);
        default:
            return;
    }
}

void SdlDevices::releaseAll(Input& input) {
    keys_.releaseAll(input);
    // Forgets the axes but keeps the pads open; a stick still pushed counts again at its next axis
    // event.
    for (auto& [id, pad] : pads_)
        pad.axes = {};
    // No event carries a position here, so the up goes to the last one seen.
    if (mouseDown_) input.pushPointerUp(kMousePointerId, mousePosition_);
    mouseDown_ = false;
    // Comes last because it reads the keys and axes cleared above.
    updateTilt(input);
}

void SdlDevices::key(const SDL_KeyboardEvent& event, Input& input) {
    if (event.repeat) return;
    const std::optional<Key> known = keyFromKeycode(event.keysym.sym);
    if (!known) return;
    keys_.set(HeldKeys::kKeyboard, *known, event.type == SDL_KEYDOWN, input);
    if (*known == Key::A || *known == Key::D) updateTilt(input);
}

void SdlDevices::mouse(const SDL_Event& event, glm::ivec2 windowSize, Input& input) {
    if (event.type == SDL_MOUSEMOTION) {
        mousePosition_ = windowToLayout({event.motion.x, event.motion.y}, windowSize);
        // Without a press there is no pointer to move; the position is only remembered.
        if (mouseDown_) input.pushPointerMove(kMousePointerId, mousePosition_);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    mousePosition_ = windowToLayout({event.button.x, event.button.y}, windowSize);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Drops an up whose press releaseAll has already ended, and a second down.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    if (down)
        input.pushPointerDown(kMousePointerId, mousePosition_);
    else
        input.pushPointerUp(kMousePointerId, mousePosition_);
}

void SdlDevices::padAdded(int deviceIndex) {
    // An added event carries a device index, while the later events carry the instance id that
    // keys pads_.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::error("Gamepad " + std::to_string(deviceIndex) + " did not open: " + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The pads present at start are announced too; opening one twice only counts a reference.
    if (pads_.contains(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id] = Pad{controller, {}};
    const char* name = SDL_GameControllerName(controller);
    Log::info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlDevices::padRemoved(SDL_JoystickID id, Input& input) {
    const auto found = pads_.find(id);
    if (found == pads_.end()) return;
    keys_.releaseDevice(id, input);
    SDL_GameControllerClose(found->second.controller);
    // Goes before updateTilt, or the lost pad's stick would still steer.
    pads_.erase(found);
    updateTilt(input);
    Log::info("Gamepad disconnected");
}

void SdlDevices::padAxis(const SDL_ControllerAxisEvent& event, Input& input) {
    const auto found = pads_.find(event.which);
    if (found == pads_.end()) return;
    PadAxes& axes = found->second.axes;
    const float value = axisFraction(event.value);
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            axes.leftX = value;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            axes.leftTrigger = value;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            axes.rightTrigger = value;
            break;
        default:
            return;
    }
    // Keys follow from all remembered axes, so moving one trigger keeps what the stick holds.
    const PadKeys held = padKeys(axes);
    keys_.set(event.which, Key::W, held.accelerate, input);
    keys_.set(event.which, Key::S, held.brake, input);
    keys_.set(event.which, Key::A, held.left, input);
    keys_.set(event.which, Key::D, held.right, input);
    updateTilt(input);
}

void SdlDevices::padButton(const SDL_ControllerButtonEvent& event, Input& input) {
    if (!pads_.contains(event.which)) return;
    if (const std::optional<Key> key = keyFromPadButton(event.button))
        keys_.set(event.which, *key, event.state == SDL_PRESSED, input);
}

void SdlDevices::updateTilt(Input& input) {
    // Of several pads, the stick pushed furthest steers.
    float stick = 0.0f;
    // Sticks at -0.8 and 0.5 give -0.8; on equal push the lower id wins.
    for (const auto& [id, pad] : pads_)
        if (std::abs(pad.axes.leftX) > std::abs(stick)) stick = pad.axes.leftX;
    // A and D held by a pad do not count here; its stick is passed instead.
    const float tilt = emulatedTiltX(keys_.heldBy(HeldKeys::kKeyboard, Key::A),
                                     keys_.heldBy(HeldKeys::kKeyboard, Key::D), stick);
    if (tilt == tiltX_) return;
    tiltX_ = tilt;
    // Only x is emulated; y and z keep the values Input last applied.
    glm::vec3 g = input.currentAcceleration();
    g.x = tilt;
    input.setAcceleration(g);
}

}  // namespace busway
