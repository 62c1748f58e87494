#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/render/ui/UiDrawList.h"
#include "platform/render/ui/UiDrawListBuilder.h"
#include "platform/ui/UiLayout.h"
#include "tests/platform/ui/UiTestScene.h"

namespace busway::test {

// A UI scene and the builder that lists what it draws, at one framebuffer pixel per layout pixel.
struct UiDrawScene {
    UiTestScene s;
    UiDrawListBuilder builder;

    UiDrawList draw() { return builder.build(s.t.engine()); }
};

inline std::vector<UiQuad> quadsOf(const UiDrawList& list, const SceneObject& source,
                                   UiQuadRole role) {
    std::vector<UiQuad> found;
    for (const UiQuad& quad : list.quads)
        if (quad.source == &source && quad.role == role) found.push_back(quad);
    return found;
}

// The smallest upright rect holding every corner of the quads.
inline ScreenRect boundsOf(const std::vector<UiQuad>& quads) {
    ScreenRect bounds{glm::vec2(std::numeric_limits<float>::max()),
                      glm::vec2(std::numeric_limits<float>::lowest())};
    for (const UiQuad& quad : quads) {
        for (glm::vec2 corner : quad.corners) {
            bounds.min = glm::min(bounds.min, corner);
            bounds.max = glm::max(bounds.max, corner);
        }
    }
    return bounds;
}

inline float areaOf(const std::vector<UiQuad>& quads) {
    float total = 0.0f;
    for (const UiQuad& quad : quads) {
        float twice = 0.0f;
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::vec2 a = quad.corners[i];
            const glm::vec2 b = quad.corners[(i + 1) % 4];
            twice += a.x * b.y - b.x * a.y;
        }
        total += std::abs(twice) * 0.5f;
    }
    return total;
}

inline bool near(const ScreenRect& a, const ScreenRect& b, float tolerance = 1e-3f) {
    return glm::all(glm::lessThanEqual(glm::abs(a.min - b.min), glm::vec2(tolerance))) &&
           glm::all(glm::lessThanEqual(glm::abs(a.max - b.max), glm::vec2(tolerance)));
}

// Sets the layout screen for a test and puts the default back after.
struct LayoutScreenFor {
    explicit LayoutScreenFor(glm::vec2 size) { setLayoutScreen(size); }
    ~LayoutScreenFor() { setLayoutScreen({kReferenceWidth, kReferenceHeight}); }
};

}  // namespace busway::test

namespace busway {
// So failed checks print the rect rather than its bytes.
inline void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << "(" << r.min.x << "," << r.min.y << ")-(" << r.max.x << "," << r.max.y << ")";
}
}  // namespace busway
