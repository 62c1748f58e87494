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

struct Capture {
    explicit Capture(glm::ivec2 size) : context(size) {}
    OffscreenContext context;
    Renderer renderer;
};

std::optional<Picture> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<Picture> captureScreen(Engine& engine, const std::string& path, std::string* error,
                                     glm::ivec2 size) {
    // Never torn down at exit: GL objects outliving the driver would be worse than the leak.
    static Capture* capture = nullptr;
    if (size.x <= 0 || size.y <= 0)
        return fail(error, "screenshot \"" + path + "\": no picture of " + std::to_string(size.x) +
                               "x" + std::to_string(size.y) + " pixels");
    try {
        if (capture && capture->context.size() != size) {
            // The renderer's GL objects go with their context, which is current.
            capture->context.makeCurrent();
            delete capture;
            capture = nullptr;
        }
        if (!capture) {
            // A headless run has no display; the offscreen driver needs none.
            if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
            capture = new Capture(size);
        }
        capture->context.makeCurrent();
        capture->renderer.render(engine, size);
    } catch (const std::exception& e) {
        return fail(error, "screenshot \"" + path + "\": " + e.what());
    }
    Picture image = capture->renderer.readPixels(size);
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
