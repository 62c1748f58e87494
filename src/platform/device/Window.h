#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/device/WindowPlacement.h"

namespace busway {

class Input;

struct WindowOptions {
    // Points, centred on the primary display; none: `saved`, else fitted to the display.
    std::optional<glm::ivec2> size;
    std::string title = "Busway";
    bool hidden = false;  // for tests: drawn into, never shown
    // Where the window was when the game last ran.
    std::optional<WindowPlacement> saved;
    std::string icon;     // a PNG file; empty: the desktop's default icon
};

// Why no window could open (no display, no GL); what() carries SDL's reason.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's resizable window with its GL context, current from creation on. Its devices (the
// keyboard, the mouse as the first finger, gamepads) feed the Input system; F11 and Alt+Enter
// toggle full screen over the display the window is on. Frames are paced by vsync where the
// display has it, else by a 60 Hz cap, so an idle menu never spins a core.
class Window {
  public:
    static constexpr double kCapHz = 60.0;

    // Throws WindowError.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes every waiting event; false once the player closed the window. The first call opens
    // the gamepads.
    bool pumpEvents(Input& input);
    // Shows the frame drawn, then waits for the display or the cap.
    void present();
    // How many frames have been shown.
    int presentedFrames() const;

    // In points, as the mouse reports positions.
    glm::ivec2 size() const;
    // In pixels, as GL draws (larger than size() on a high-density display).
    glm::ivec2 drawableSize() const;
    // The reference screen the UI is laid out on at this size.
    glm::vec2 layoutScreen() const;

    bool vsync() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    // Where the window is in windowed mode (kept while full screen), to open there next time.
    WindowPlacement placement() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace busway
