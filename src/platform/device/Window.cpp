#include "platform/device/Window.h"

#include <SDL.h>
#include <stb_image.h>

#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/device/DeviceMapping.h"
#include "platform/device/SdlDevices.h"
#include "platform/render/GlContext.h"

namespace busway {
namespace {

using Clock = std::chrono::steady_clock;

// Smaller than this, the HUD's controls would overlap.
constexpr glm::ivec2 kMinimumSize{480, 270};

std::string sdlReason() {
    const char* reason = SDL_GetError();
    return reason && *reason ? reason : "no reason given";
}

std::string sizeText(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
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
    bool videoUp = false;
    bool padsUp = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SdlDevices> devices;
    bool vsync = false;
    Clock::time_point nextFrame = Clock::now();

    ~Impl() {
        devices.reset();  // closes the pads while their subsystem is still up
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (padsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError("no display to open a window on (SDL video: " + sdlReason() + ")");
    impl_->videoUp = true;
    // Without a display SDL falls back on its own to drivers that show nothing; a player would
    // face a silent, invisible game.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy"))
        throw WindowError("no display to open a window on (SDL found only its " + driver +
                          " driver; set SDL_VIDEODRIVER=offscreen to draw without a display)");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        impl_->padsUp = true;
    else
        Log::error("Gamepads are off: " + sdlReason());

    requestGlContextAttributes();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
    if (!impl_->window)
        throw WindowError("the " + sizeText(options.size) +
                          " window did not open (SDL: " + sdlReason() + ")");
    SDL_SetWindowMinimumSize(impl_->window, kMinimumSize.x, kMinimumSize.y);
    if (!options.icon.empty()) setIcon(impl_->window, options.icon);
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context)
        throw WindowError("no OpenGL 3.3 core context for the window (SDL: " + sdlReason() + ")");
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Adaptive vsync tears a late frame instead of halving the rate; plain vsync is next best.
    impl_->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    impl_->devices = std::make_unique<SdlDevices>();

    Log::info("Window " + sizeText(size()) + " (" + sizeText(drawableSize()) + " pixels), " +
              (impl_->vsync ? "vsync" : "no vsync: frames capped at 60 Hz"));
}

Window::~Window() = default;

bool Window::pumpEvents(Input& input) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) impl_->devices->releaseAll(input);
        } else {
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
                setFullscreen(!fullscreen());
            impl_->devices->handle(event, size(), input);
        }
    }
    return open;
}

void Window::present() {
    SDL_GL_SwapWindow(impl_->window);
    // A hidden or minimised window's swap may not wait for the display.
    const Uint32 unseen = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
    if (!impl_->vsync || (SDL_GetWindowFlags(impl_->window) & unseen)) impl_->pace();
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
    const Uint32 desktop = SDL_WINDOW_FULLSCREEN_DESKTOP;
    return (SDL_GetWindowFlags(impl_->window) & desktop) == desktop;
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::error(std::string("Full screen ") + (on ? "on" : "off") + " failed: " + sdlReason());
}

}  // namespace busway
