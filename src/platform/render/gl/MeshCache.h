#pragma once

#include <epoxy/gl.h>

#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Frustum.h"

namespace busway {

// Per-instance data of instanced draws: the model matrix and the tint.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 tint;
};

// Vertex attribute slots shared by the scene shaders.
enum VertexSlot : GLuint {
    kSlotPosition = 0,
    kSlotNormal = 1,
    kSlotUv = 2,
    kSlotColor = 3,
    kSlotModel = 4,  // four columns: 4..7
    kSlotTint = 8,
};

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    Sphere bounds;
    // A sheet with no thickness along its own Y (a ground plane, a road tile, a painted mark).
    bool flat = false;
    // The simpler version drawn where the object looks small, and where that is: at a view
    // coverage (its bounds' radius over the distance, times the projection's vertical scale)
    // under `farCoverage`.
    const GpuMesh* far = nullptr;
    float farCoverage = 0.0f;

    // Points the instance slots at `firstInstance` of the bound instance buffer.
    void bindInstances(GLuint instanceBuffer, std::size_t firstInstance) const;
};

// Mesh assets on the GPU, uploaded on first use by name, each with its far version if it has
// one. A name without usable data logs one line and stands in as "mesh/box".
class MeshCache {
  public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // nullptr only when not even the box can be had.
    const GpuMesh* get(std::string_view name);

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    const GpuMesh* load(std::string_view name);

    std::deque<GpuMesh> meshes_;
    std::unordered_map<std::string, const GpuMesh*, NameHash, std::equal_to<>> byName_;
};

}  // namespace busway
