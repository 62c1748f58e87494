#pragma once

#include <epoxy/gl.h>

namespace busway {

// The sun's depth texture, compared on lookup (a shadow sampler with linear filtering gives
// 2x2 percentage-closer filtering per tap).
class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Remakes the texture only when the size changes; binds it for drawing and clears it.
    void bindForDrawing(int size);
    GLuint texture() const { return texture_; }

  private:
    void release();

    int size_ = 0;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace busway
