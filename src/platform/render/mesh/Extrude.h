#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/mesh/MeshBuilder.h"

namespace busway {

// The axis an outline is pushed along, and so the plane the outline is drawn in:
// Along X the outline's (u, v) are (z, y) (a side profile), along Y (x, z) (a footprint),
// along Z (x, y) (a cross-section).
enum class ExtrudeAxis { X, Y, Z };

// Splits a simple polygon (either winding, concave allowed, no holes) into triangles; returns
// index triples into `outline`, each wound like the outline turns anticlockwise.
// Throws std::invalid_argument saying which edges cross when it is not a simple polygon.
std::vector<std::uint32_t> triangulateOutline(std::span<const glm::vec2> outline);

// Appends the closed solid swept by `outline` from `from` to `to` along `axis`: both end caps
// and a flat side face per outline edge, all facing out, in the builder's current colour.
void appendExtrusion(MeshBuilder& builder, std::span<const glm::vec2> outline, ExtrudeAxis axis,
                     float from, float to);

}  // namespace busway
