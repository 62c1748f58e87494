/*
 * Builds a GL context on a hidden SDL window, for drawing with nothing on screen. The constructor
 * takes video, window and context in that order, undoing the earlier steps if the window or
 * context cannot be made, and ends by making the context current. The destructor releases them in
 * reverse.
 */
#include "platform/render/OffscreenContext.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/render/GlContext.h"

namespace busway {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("offscreen GL context: ") + what + ": " + SDL_GetError());
}

SDL_Window* asWindow(void* window) {
    return static_cast<SDL_Window*>(window);
}

}  // namespace

// Each side is raised to at least 1, so a size of 0x5 becomes 1x5.
OffscreenContext::OffscreenContext(glm::ivec2 size) : size_(glm::max(size, glm::ivec2(1))) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("video init failed");
    requestGlContextAttributes();
    window_ = SDL_CreateWindow("busway offscreen", 0, 0, size_.x, size_.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        // Copied before the clean-up, whose own SDL calls may replace the error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("offscreen GL context: no hidden window: " + reason);
    }
    context_ = SDL_GL_CreateContext(asWindow(window_));
    if (!context_) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(asWindow(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("offscreen GL context: no GL 3.3 core context: " + reason);
    }
    makeCurrent();
}

OffscreenContext::~OffscreenContext() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(asWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(asWindow(window_), static_cast<SDL_GLContext>(context_)) != 0)
        fail("cannot make the context current");
}

}  // namespace busway
