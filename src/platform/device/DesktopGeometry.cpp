// Xlib's macros (None, Bool, Status, ...) stay in this file: it compiles outside unity batches.
#include "platform/device/DesktopGeometry.h"

#include <SDL_syswm.h>

namespace busway {

DesktopBox actualWindowBox(SDL_Window* window) {
    DesktopBox box;
    SDL_GetWindowPosition(window, &box.origin.x, &box.origin.y);
    SDL_GetWindowSize(window, &box.size.x, &box.size.y);
#if defined(BUSWAY_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return box;
    Display* display = info.info.x11.display;
    const ::Window own = info.info.x11.window;
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, own, &attributes)) return box;
    int x = 0, y = 0;
    ::Window child;
    if (!XTranslateCoordinates(display, own, attributes.root, 0, 0, &x, &y, &child)) return box;
    // X counts pixels; the rest of the window's API counts points.
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
    const float points = pixelsWide > 0 ? static_cast<float>(box.size.x) / pixelsWide : 1.0f;
    box.origin = glm::ivec2(glm::vec2(x, y) * points);
    box.size = glm::ivec2(glm::vec2(attributes.width, attributes.height) * points);
#endif
    return box;
}

}  // namespace busway
