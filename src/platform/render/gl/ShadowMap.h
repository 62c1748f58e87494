#pragma once

#include <epoxy/gl.h>

namespace busway {

// The sun's depth texture, compared on lookup (a shadow sampler with linear filtering gives
// 2x2 percentage-closer filtering per tap), and a kept map of the casters that stand still:
// drawn only when the sun's box moves or one of them changes, then copied under the moving
// casters each frame. The next kept map may be drawn over a few frames while the last one
// serves, then take its place.
class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the kept map for drawing and clears it (remade when the size changes).
    void bindKeptForDrawing(int size);
    // Binds the next kept map for drawing, cleared when `first` (its first part is drawn).
    void bindNextForDrawing(int size, bool first);
    // The next kept map, wholly drawn, becomes the kept one.
    void keepNext();
    // Binds the looked-up map for drawing, holding a copy of the kept map (or cleared when
    // `withKept` is false).
    void bindForDrawing(int size, bool withKept);
    GLuint texture() const { return shown_.texture; }

  private:
    struct Target {
        int size = 0;
        GLuint texture = 0;
        GLuint framebuffer = 0;
        // Remakes the texture only when the size changes; binds it for drawing.
        void bind(int wanted);
        void release();
    };

    Target kept_;
    Target next_;
    Target shown_;
};

}  // namespace busway
