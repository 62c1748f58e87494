#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/render/mesh/MeshBuilder.h"

namespace busway::art {

// One outside wall of a building, for painting doors, windows and signs onto it: `base` is the
// wall's middle at ground level, `right` runs along it, `out` points away from the building.
struct Facade {
    glm::vec3 base;
    glm::vec3 right;
    glm::vec3 out;
    float halfWidth;
    // Window frames are drawn; seen from afar (a frame under a pixel wide) each window is one
    // pane.
    bool framed = true;

    // A rectangle from u0 to u1 along the wall and y0 to y1 up it, `lift` off the wall.
    void rect(MeshBuilder& b, float u0, float u1, float y0, float y1, float lift) const;
    // A window: a frame with glass set into it (when not `framed`, one pane of both colours).
    void window(MeshBuilder& b, float u, float y, float width, float height, const glm::vec3& frame,
                const glm::vec3& glass) const;
};

// The four walls of a box standing on y = 0, `half` its half size in x and z: +Z, -Z, +X, -X.
std::array<Facade, 4> boxFacades(glm::vec2 half, bool framed = true);

}  // namespace busway::art
