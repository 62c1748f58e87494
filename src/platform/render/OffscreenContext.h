#pragma once

#include <glm/glm.hpp>

namespace busway {

// A hidden window with a GL context of its own, made current on creation: screenshots of
// headless runs and the renderer's tests draw into it. Throws std::runtime_error with SDL's
// reason when video or GL cannot be had.
class OffscreenContext {
  public:
    explicit OffscreenContext(glm::ivec2 size);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();
    glm::ivec2 size() const { return size_; }

  private:
    glm::ivec2 size_;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace busway
