#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <map>

#include "platform/device/DeviceMapping.h"
#include "platform/device/HeldKeys.h"

namespace busway {

// The window's keyboard, mouse and gamepads (plugged in and out at any time) as Input events.
// Only the window includes this: SDL's types stay inside the device folder.
class SdlDevices {
  public:
    SdlDevices() = default;
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    // `windowSize` in points, as the mouse reports positions.
    void handle(const SDL_Event& event, glm::ivec2 windowSize, Input& input);
    // Lets go of every key and the mouse: after the focus is lost their ups never arrive.
    void releaseAll(Input& input);

  private:
    // The mouse is the first finger.
    static constexpr int kMousePointerId = 1;

    struct Pad {
        SDL_GameController* controller = nullptr;
        PadAxes axes;
    };

    void key(const SDL_KeyboardEvent& event, Input& input);
    void mouse(const SDL_Event& event, glm::ivec2 windowSize, Input& input);
    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID id, Input& input);
    void padAxis(const SDL_ControllerAxisEvent& event, Input& input);
    void padButton(const SDL_ControllerButtonEvent& event, Input& input);
    void updateTilt(Input& input);

    HeldKeys keys_;
    std::map<SDL_JoystickID, Pad> pads_;
    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.0f};
    float tiltX_ = 0.0f;
};

}  // namespace busway
