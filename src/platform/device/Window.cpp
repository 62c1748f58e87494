#include "platform/device/Window.h"

#include <SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/DesktopGeometry.h"
#include "platform/device/DeviceMapping.h"
#include "platform/device/SdlDevices.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlDriverPreload.h"
#include "platform/ui/UiLayout.h"

namespace busway {
namespace {

using Clock = std::chrono::steady_clock;

std::string sdlReason() {
    const char* reason = SDL_GetError();
    return reason && *reason ? reason : "no reason given";
}

std::string sizeText(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

DesktopBox boxOf(const SDL_Rect& r) {
    return {{r.x, r.y}, {r.w, r.h}};
}

// The displays' usable areas (without panels and docks), the primary first.
std::vector<DesktopBox> usableAreas() {
    std::vector<DesktopBox> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0)
            areas.push_back(boxOf(usable));
    }
    return areas;
}

bool isAltEnter(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    return (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
}

// The desktop shows it in the title bar and the task switcher; without it, the desktop's default.
void setIcon(SDL_Window* window, const std::string& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::info("No window icon: " + file + ": " + stbi_failure_reason());
        return;
    }
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(pixels);
}

}  // namespace

// Owns what SDL handed out, so a constructor that throws half way still gives it all back.
struct Window::Impl {
    bool eventsUp = false;
    bool videoUp = false;
    bool padsTried = false;
    bool padsUp = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SdlDevices> devices;
    bool vsync = false;
    int presented = 0;
    Clock::time_point nextFrame = Clock::now();
    // How the window is full screen: the desktop's own full-screen state, or (where nothing
    // grants that, as on an X display without a window manager) a borderless window moved
    // over the whole display.
    enum class Screen { Windowed, DesktopFullscreen, Covering } screen = Screen::Windowed;
    DesktopBox windowed;  // the windowed rect, kept while full screen

    DesktopBox box() const {
        DesktopBox b;
        SDL_GetWindowPosition(window, &b.origin.x, &b.origin.y);
        SDL_GetWindowSize(window, &b.size.x, &b.size.y);
        return b;
    }

    DesktopBox displayBounds() const {
        SDL_Rect bounds{0, 0, 0, 0};
        const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
        if (SDL_GetDisplayBounds(display, &bounds) != 0) return box();
        return boxOf(bounds);
    }

    void enterFullscreen() {
        windowed = box();
        const DesktopBox display = displayBounds();
        // SDL takes the request as granted at once; where the display server can say, the
        // window's real place tells whether the desktop granted it.
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            if (actualWindowBox(window) == display) {
                screen = Screen::DesktopFullscreen;
                return;
            }
            SDL_SetWindowFullscreen(window, 0);
        }
        Log::info("Full screen: the desktop did not take the window full screen; it covers the " +
                  sizeText(display.size) + " display instead");
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, display.origin.x, display.origin.y);
        SDL_SetWindowSize(window, display.size.x, display.size.y);
        SDL_RaiseWindow(window);
        screen = Screen::Covering;
    }

    void leaveFullscreen() {
        if (screen == Screen::DesktopFullscreen) SDL_SetWindowFullscreen(window, 0);
        if (screen == Screen::Covering) SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.size.x, windowed.size.y);
        SDL_SetWindowPosition(window, windowed.origin.x, windowed.origin.y);
        screen = Screen::Windowed;
    }

    ~Impl() {
        devices.reset();  // closes the pads while their subsystem is still up
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (padsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (eventsUp) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Gamepads wait for the first events read, after the first frame is shown: finding them
    // walks the system's input devices. Those plugged in already arrive as added then.
    void openPads() {
        padsTried = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            padsUp = true;
        else
            Log::error("Gamepads are off: " + sdlReason());
    }

    // Sleeps out the rest of the cap's frame; a late frame starts the beat again.
    void pace() {
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / kCapHz));
        const Clock::time_point now = Clock::now();
        nextFrame += period;
        if (nextFrame < now)
            nextFrame = now;
        else
            std::this_thread::sleep_until(nextFrame);
    }
};

Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
    // SDL's start loads the session bus's library first; then the GL driver loads on a worker
    // while SDL connects to the display (a library loading holds the loader's lock).
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw WindowError("SDL's events did not start (" + sdlReason() + ")");
    impl_->eventsUp = true;
    const GlDriverPreload preload(GlDriverPreload::fromEnvironment());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError("no display to open a window on (SDL video: " + sdlReason() + ")");
    impl_->videoUp = true;
    // Without a display SDL falls back on its own to drivers that show nothing; a player would
    // face a silent, invisible game.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy"))
        throw WindowError("no display to open a window on (SDL found only its " + driver +
                          " driver; set SDL_VIDEODRIVER=offscreen to draw without a display)");
    requestGlContextAttributes();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    WindowPlacement placement = chooseWindowPlacement(options.saved, usableAreas());
    glm::ivec2 at = placement.box.origin;
    if (options.size) {
        placement = {{{0, 0}, *options.size}, false};
        at = glm::ivec2(SDL_WINDOWPOS_CENTERED);
    }
    const glm::ivec2 size = placement.box.size;
    impl_->window =
        SDL_CreateWindow(options.title.c_str(), at.x, at.y, size.x, size.y, flags);
    if (!impl_->window)
        throw WindowError("the " + sizeText(size) + " window did not open (SDL: " + sdlReason() +
                          ")");
    SDL_SetWindowMinimumSize(impl_->window, kMinimumWindowSize.x, kMinimumWindowSize.y);
    impl_->windowed = impl_->box();
    if (!options.icon.empty()) setIcon(impl_->window, options.icon);
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context)
        throw WindowError("no OpenGL 3.3 core context for the window (SDL: " + sdlReason() + ")");
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Adaptive vsync tears a late frame instead of halving the rate; plain vsync is next best.
    impl_->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    impl_->devices = std::make_unique<SdlDevices>();

    Log::info("Window " + sizeText(this->size()) + " (" + sizeText(drawableSize()) +
              " pixels), " + (impl_->vsync ? "vsync" : "no vsync: frames capped at 60 Hz"));
    if (placement.fullscreen) setFullscreen(true);
}

Window::~Window() = default;

bool Window::pumpEvents(Input& input) {
    if (!impl_->padsTried) impl_->openPads();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) impl_->devices->releaseAll(input);
        } else if (event.type == SDL_KEYDOWN &&
                   (event.key.keysym.sym == SDLK_F11 || isAltEnter(event.key))) {
            // The window's own keys; the game never sees them.
            if (!event.key.repeat) setFullscreen(!fullscreen());
        } else {
            impl_->devices->handle(event, size(), input);
        }
    }
    if (impl_->screen == Impl::Screen::Windowed) impl_->windowed = impl_->box();
    return open;
}

void Window::present() {
    SDL_GL_SwapWindow(impl_->window);
    ++impl_->presented;
    // A hidden or minimised window's swap may not wait for the display.
    const Uint32 unseen = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
    if (!impl_->vsync || (SDL_GetWindowFlags(impl_->window) & unseen)) impl_->pace();
}

int Window::presentedFrames() const {
    return impl_->presented;
}

glm::ivec2 Window::size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(impl_->window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
    return size;
}

glm::vec2 Window::layoutScreen() const {
    return layoutScreenFor(size());
}

bool Window::vsync() const {
    return impl_->vsync;
}

bool Window::fullscreen() const {
    return impl_->screen != Impl::Screen::Windowed;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on)
        impl_->enterFullscreen();
    else
        impl_->leaveFullscreen();
}

WindowPlacement Window::placement() const {
    // A new window is placed by its frame's corner, while the position read back is the
    // picture's: the frame's corner is kept, or the window would creep down by its title bar
    // each run.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(impl_->window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    DesktopBox box = impl_->windowed;
    box.origin -= glm::ivec2(left, top);
    return {box, fullscreen()};
}

}  // namespace busway
