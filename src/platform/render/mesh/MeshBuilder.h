#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "platform/core/AssetRegistry.h"

namespace busway {

// Collects triangles into a MeshData. Quads and triangles are flat-shaded (one face normal) and
// get box-projected uvs in metres, so coplanar pieces of a wall tile a texture seamlessly. The
// "Facing" calls pick the winding from an outward hint, so callers never count corners.
// Every vertex takes the current colour; a mesh that stays all white builds without colours.
class MeshBuilder {
  public:
    void setColor(const glm::vec4& color) { color_ = color; }
    void setColor(const glm::vec3& color) { color_ = glm::vec4(color, 1.0f); }
    const glm::vec4& color() const { return color_; }

    std::uint32_t addVertex(const glm::vec3& position, const glm::vec3& normal,
                            const glm::vec2& uv);
    // A triangle of existing vertices, wound so its face points along `outward`.
    void addTriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           const glm::vec3& outward);

    // Flat faces wound as given: cross(b - a, c - a) is the face normal.
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Corners in order around the face; split along a-c.
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void addTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec3& outward);
    void addQuadFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d, const glm::vec3& outward);
    // A rectangle centred on `centre`, spanned by the half-extents `halfU` and `halfV`, facing
    // along `outward`: the usual shape of a painted decal.
    void addRect(const glm::vec3& centre, const glm::vec3& halfU, const glm::vec3& halfV,
                 const glm::vec3& outward);

    // Appends `mesh` moved by `transform` (normals follow, mirrored transforms keep the
    // winding outward) and tinted by the current colour.
    void append(const MeshData& mesh, const glm::mat4& transform = glm::mat4(1.0f));
    // Appends `mesh` scaled to `size` and centred at `centre`.
    void appendAt(const MeshData& mesh, const glm::vec3& centre,
                  const glm::vec3& size = glm::vec3(1.0f));

    // Recolours the vertices from `firstVertex` on, by position and normal.
    void paint(std::size_t firstVertex,
               const std::function<glm::vec4(const glm::vec3&, const glm::vec3&)>& colorOf);

    std::size_t vertexCount() const { return mesh_.positions.size(); }
    const MeshData& data() const { return mesh_; }
    MeshData build() &&;

  private:
    void addFlat(const glm::vec3* corners, int count);

    MeshData mesh_;
    glm::vec4 color_{1.0f};
};

}  // namespace busway
