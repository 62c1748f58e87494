#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/render/ShadowFit.h"

namespace busway {

// The sun's depth texture, compared on lookup (a shadow sampler with linear filtering gives
// 2x2 percentage-closer filtering per tap), and a kept map of the casters that stand still:
// drawn only when the sun's box moves or one of them changes; the moving casters are drawn over
// it each frame. The next kept map may be drawn over a few frames while the last one serves,
// then take its place.
class ShadowMap {
  public:
    // `copyImages` copies texels between the maps directly (the context must have it), else
    // through a blit.
    explicit ShadowMap(bool copyImages = contextCopiesImages());
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the kept map for drawing and clears it (remade when the size changes).
    void bindKeptForDrawing(int size);
    // Binds the kept map (of that size) for drawing more casters over what it holds, which lie
    // within `area`: the looked-up map takes that area anew with the next moving casters.
    void bindKeptForAdding(int size, const MapArea& area);
    // Binds the next kept map for drawing, cleared when `first` (before its first part).
    void bindNextForDrawing(int size, bool first);
    // The next kept map, wholly drawn, becomes the kept one.
    void keepNext();
    // Binds the looked-up map for drawing the moving casters into `area`, with the scissor test
    // on it. Outside `area` the map then holds the kept map (or nothing when `withKept` is
    // false): only what the last moving casters covered is copied anew, the whole map only when
    // the kept map changed since.
    void bindForDrawing(int size, bool withKept, const MapArea& area);
    GLuint texture() const { return shown_.texture; }

    // Whether the current context copies texels between textures directly.
    static bool contextCopiesImages();

  private:
    struct Target {
        int size = 0;
        GLuint texture = 0;
        GLuint framebuffer = 0;
        // Remakes the texture only when the size changes; binds it for drawing.
        void bind(int wanted);
        void release();
    };
    // Makes `area` of the looked-up map what it holds outside the casters: the kept map or,
    // without one, cleared.
    void restore(const MapArea& area, bool withKept);

    // What the looked-up map holds outside `drawn_`: the kept map of that version, or nothing.
    static constexpr std::uint64_t kCleared = 0;
    static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};

    Target kept_;
    Target next_;
    Target shown_;
    std::uint64_t keptVersion_ = 1;  // counts the kept map's contents
    std::uint64_t shownHolds_ = kUnknown;
    MapArea drawn_;  // where moving casters were drawn into the looked-up map
    bool copiesImages_;
};

}  // namespace busway
