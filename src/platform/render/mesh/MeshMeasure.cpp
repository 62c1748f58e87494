/*
 * Two read-only measurements of a mesh. meshBounds looks at vertex positions alone, while
 * signedVolume follows the index triples, so a vertex no triangle uses can widen the box but adds
 * nothing to the volume.
 */
#include "platform/render/mesh/MeshMeasure.h"

namespace busway {

MeshBounds meshBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    MeshBounds bounds{mesh.positions.front(), mesh.positions.front()};
    for (const glm::vec3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

float signedVolume(const MeshData& mesh) {
    // Sum of the tetrahedra each triangle makes with the origin.
    double sixTimes = 0.0;
    // An empty list or an incomplete last triple ends the loop before any index past the end is
    // read.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::dvec3 a = mesh.positions[mesh.indices[i]],
                         b = mesh.positions[mesh.indices[i + 1]],
                         c = mesh.positions[mesh.indices[i + 2]];
        sixTimes += glm::dot(a, glm::cross(b, c));
    }
    return static_cast<float>(sixTimes / 6.0);
}

}  // namespace busway
