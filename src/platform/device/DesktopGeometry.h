#pragma once

#include <SDL.h>

#include "platform/device/WindowPlacement.h"

namespace busway {

// Where the window really is on the desktop, in points. SDL reports the size it asked for as
// soon as it asks (a full-screen request counts as granted at once); on X11 this asks the display
// server instead, so a request nothing granted (no window manager running) can be told apart.
DesktopBox actualWindowBox(SDL_Window* window);

}  // namespace busway
