#include "platform/render/ScreenCapture.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"

namespace busway {
namespace {

constexpr glm::ivec2 kCaptureSize{1280, 720};

struct Capture {
    OffscreenContext context{kCaptureSize};
    Renderer renderer;
};

std::optional<Picture> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<Picture> captureScreen(Engine& engine, const std::string& path, std::string* error) {
    // Never torn down: GL objects outliving the driver at exit would be worse than the leak.
    static Capture* capture = nullptr;
    try {
        if (!capture) {
            // A headless run has no display; the offscreen driver needs none.
            if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
            capture = new Capture;
        }
        capture->context.makeCurrent();
        capture->renderer.render(engine, kCaptureSize);
    } catch (const std::exception& e) {
        return fail(error, "screenshot \"" + path + "\": " + e.what());
    }
    Picture image = capture->renderer.readPixels(kCaptureSize);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec)
        return fail(error, "screenshot \"" + path + "\": cannot make folder \"" + parent.string() +
                               "\": " + ec.message());
    if (!writePng(path, image, error)) return std::nullopt;
    return image;
}

}  // namespace busway
