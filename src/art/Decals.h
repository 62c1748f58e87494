#pragma once

#include <glm/glm.hpp>

#include "platform/render/mesh/MeshBuilder.h"

namespace busway::art {

// Paints a rectangle on the face a side-profile edge sweeps along X: the edge runs from `a` to
// `b` in (z, y); the rectangle covers x in [x0, x1] and the edge between heights y0 and y1
// (the edge must not be level), standing `lift` metres off the face on the side `outward`
// (z, y) points to.
void paintOnProfileEdge(MeshBuilder& b, glm::vec2 a, glm::vec2 bEnd, glm::vec2 outward, float x0,
                        float x1, float y0, float y1, float lift);

}  // namespace busway::art
