#pragma once

#include <epoxy/gl.h>

#include "platform/render/gl/GlProgram.h"

namespace busway {

// A rectangle of a framebuffer in pixels, from its bottom-left corner.
struct PixelRect {
    int x, y, width, height;
};

// Copies a whole colour texture over a rectangle of the bound framebuffer with one triangle: a
// software rasteriser draws it for less than a blit of the same stretch, and it may sample the
// nearest texel where a whole-multiple stretch needs no filtering.
class PresentPass {
  public:
    PresentPass();
    ~PresentPass();
    PresentPass(const PresentPass&) = delete;
    PresentPass& operator=(const PresentPass&) = delete;

    // `smooth` filters linearly (for a stretch); otherwise each pixel takes its nearest texel.
    // Leaves blending, depth testing and culling off and the scissor test on `into`.
    void draw(GLuint texture, PixelRect into, bool smooth);

  private:
    GlProgram program_;
    GLuint array_ = 0;
};

}  // namespace busway
