#pragma once

#include <glm/glm.hpp>

#include "platform/render/Frustum.h"

namespace busway {

// The sun's view-projection (an orthographic box along `towardsSun`) holding everything within
// `range` metres of `eye`, whichever way the camera looks, plus casters up to `reachBehind`
// metres further towards the sun. The box moves in whole steps of `step` metres of the sun's
// frame, so it is exactly the same while the eye moves within a step: what stands still can be
// drawn into the map once and kept, and its shadows never shimmer.
glm::mat4 fitSunShadow(const glm::vec3& eye, const glm::vec3& towardsSun, float range,
                       float reachBehind, float step);

// A rectangle of a shadow map's texels: x0 <= x < x1, y0 <= y < y1.
struct MapArea {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // The smallest area holding both.
    MapArea joined(const MapArea& other) const;
    friend bool operator==(const MapArea&, const MapArea&) = default;
};

// The texels of a `size`-texel map under the sun's box `sunViewProjection` (orthographic, as
// fitSunShadow makes) that anything within `bounds` can cover, with a texel to spare, clipped to
// the map: empty when it lies wholly beside the map.
MapArea mapAreaOf(const glm::mat4& sunViewProjection, const Sphere& bounds, int size);

}  // namespace busway
