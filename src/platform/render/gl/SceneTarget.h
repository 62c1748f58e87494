#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/render/gl/PresentPass.h"

namespace busway {

// An offscreen colour + depth target for the 3D cameras when the quality preset scales the
// resolution or multisamples: drawn into, then resolved and stretched onto the real target.
class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Remakes the buffers only when size or sample count change; binds it for drawing.
    void bind(glm::ivec2 size, int samples);
    // Resolves (if multisampled) and stretches the picture over the rectangle `into` of `target`
    // (a framebuffer name) with `pass`, leaving `target` bound. A multisampled picture the size of
    // `into`, at the target's corner, is resolved straight into it (both must be 8-bit RGBA, as
    // the window is).
    void present(PresentPass& pass, GLuint target, PixelRect into);

  private:
    struct Buffers {
        GLuint framebuffer = 0, color = 0, depth = 0;
        bool textured = false;  // `color` is a texture, else a renderbuffer
        void make(glm::ivec2 size, int samples, bool withDepth);
        void release();
    };

    glm::ivec2 size_{0};
    int samples_ = -1;
    Buffers drawn_;
    Buffers resolved_;  // a multisampled picture resolves here before it is stretched, made on need
};

}  // namespace busway
