/*
 * Turns a stretch of a (z, y) side profile into one quad just off the swept face.
 */
#include "art/Decals.h"

namespace busway::art {

void paintOnProfileEdge(MeshBuilder& b, glm::vec2 a, glm::vec2 bEnd, glm::vec2 outward, float x0,
                        float x1, float y0, float y1, float lift) {
    const glm::vec2 along = bEnd - a;
    glm::vec2 normal(along.y, -along.x);
    if (glm::dot(normal, outward) < 0.0f) normal = -normal;
    normal = glm::normalize(normal);
    const glm::vec3 out(0.0f, normal.y, normal.x);
    const auto at = [&](float x, float y) {
        // Height picks the point: 0.56 on the car's nose, 0.43 to 0.81, lies 0.34 along.
        const glm::vec2 p = a + along * ((y - a.y) / along.y);
        return glm::vec3(x, p.y, p.x) + out * lift;
    };
    b.addQuadFacing(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), out);
}

}  // namespace busway::art
