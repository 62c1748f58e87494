#pragma once

#include <glm/glm.hpp>

#include "platform/core/AssetRegistry.h"

namespace busway {

struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 size() const { return max - min; }
    glm::vec3 centre() const { return (min + max) * 0.5f; }
};

// The box around every vertex; all zero for an empty mesh.
MeshBounds meshBounds(const MeshData& mesh);
// Volume enclosed by the triangles, positive when they wind outwards. Meaningful for closed
// meshes only.
float signedVolume(const MeshData& mesh);

}  // namespace busway
