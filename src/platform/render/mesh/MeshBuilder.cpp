/*
 * Gathers vertices and indices into one MeshData, which build() finally hands over. Flat faces
 * pass through addFlat(), which gives each its own vertices, so neighbours share no normals; the
 * facing variants first choose the corner order. append() copies whole meshes in, shifting their
 * indices past the vertices already held. The current colour is read as vertices are added, so it
 * must be set beforehand.
 */
#include "platform/render/mesh/MeshBuilder.h"

#include <algorithm>
#include <utility>

namespace busway {
namespace {

// Texture coordinates in metres from the plane the face is most nearly parallel to.
glm::vec2 boxUv(const glm::vec3& p, const glm::vec3& n) {
    // The largest normal component picks the plane; ties go to X first, then Y.
    const glm::vec3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
    if (a.y >= a.z) return {p.x, p.z};
    return {p.x, p.y};
}

// Not normalised: its length is twice the triangle's area.
glm::vec3 faceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return glm::cross(b - a, c - a);
}

}  // namespace

std::uint32_t MeshBuilder::addVertex(const glm::vec3& position, const glm::vec3& normal,
                                     const glm::vec2& uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color_);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::addTriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                    const glm::vec3& outward) {
    const auto& p = mesh_.positions;
    // Swapping two corners reverses the face. The vertices keep the normals they were added with.
    if (glm::dot(faceNormal(p[a], p[b], p[c]), outward) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Takes the normal from the first three corners, then fans out from corner 0: a quad becomes 0,1,2
// and 0,2,3. Needs at least three corners, in order around a flat convex face.
void MeshBuilder::addFlat(const glm::vec3* corners, int count) {
    const glm::vec3 cross = faceNormal(corners[0], corners[1], corners[2]);
    const float length = glm::length(cross);
    // A face without area has no direction to light it by; it would only add NaNs.
    if (length < 1e-9f) return;
    const glm::vec3 normal = cross / length;
    const auto base = static_cast<std::uint32_t>(vertexCount());
    for (int i = 0; i < count; ++i)
        addVertex(corners[i], normal, boxUv(corners[i], normal));
    for (int i = 1; i + 1 < count; ++i)
        mesh_.indices.insert(mesh_.indices.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 corners[] = {a, b, c};
    addFlat(corners, 3);
}

void MeshBuilder::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                          const glm::vec3& d) {
    const glm::vec3 corners[] = {a, b, c, d};
    addFlat(corners, 4);
}

void MeshBuilder::addTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                    const glm::vec3& outward) {
    if (glm::dot(faceNormal(a, b, c), outward) < 0.0f)
        addTriangle(a, c, b);
    else
        addTriangle(a, b, c);
}

void MeshBuilder::addQuadFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                const glm::vec3& d, const glm::vec3& outward) {
    // Adding both halves' normals lets the larger half decide. The reversed order a, d, c, b still
    // starts at a, so the split stays along a-c.
    if (glm::dot(faceNormal(a, b, c) + faceNormal(a, c, d), outward) < 0.0f)
        addQuad(a, d, c, b);
    else
        addQuad(a, b, c, d);
}

void MeshBuilder::addRect(const glm::vec3& centre, const glm::vec3& halfU, const glm::vec3& halfV,
                          const glm::vec3& outward) {
    addQuadFacing(centre - halfU - halfV, centre + halfU - halfV, centre + halfU + halfV,
                  centre - halfU + halfV, outward);
}

void MeshBuilder::append(const MeshData& mesh, const glm::mat4& transform) {
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling. It
    // needs an invertible transform, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A negative determinant means the transform mirrors, which turns every triangle inside out;
    // swapping two indices below turns it back.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    // Taken before the copies go in: with 10 vertices held, the mesh's index 3 becomes 13.
    const auto base = static_cast<std::uint32_t>(vertexCount());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        mesh_.positions.push_back(glm::vec3(transform * glm::vec4(mesh.positions[i], 1.0f)));
        mesh_.normals.push_back(glm::normalize(normalMatrix * mesh.normals[i]));
        // Texture coordinates are copied unscaled, and missing ones become zero. Normals have no
        // such fallback: there must be one per position.
        mesh_.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f));
        mesh_.colors.push_back(i < mesh.colors.size() ? mesh.colors[i] * color_ : color_);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = base + mesh.indices[i], b = base + mesh.indices[i + 1],
                            c = base + mesh.indices[i + 2];
        if (mirrored)
            mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
        else
            mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
}

// The result measures `size` only if the mesh is one unit wide and centred on its origin.
void MeshBuilder::appendAt(const MeshData& mesh, const glm::vec3& centre, const glm::vec3& size) {
    glm::mat4 transform(1.0f);
    transform[0][0] = size.x;
    transform[1][1] = size.y;
    transform[2][2] = size.z;
    transform[3] = glm::vec4(centre, 1.0f);
    append(mesh, transform);
}

// Replaces colours outright, ignoring the current one. Reading vertexCount() before adding a piece
// gives the firstVertex that limits painting to it.
void MeshBuilder::paint(
    std::size_t firstVertex,
    const std::function<glm::vec4(const glm::vec3&, const glm::vec3&)>& colorOf) {
    for (std::size_t i = firstVertex; i < vertexCount(); ++i)
        mesh_.colors[i] = colorOf(mesh_.positions[i], mesh_.normals[i]);
}

// Moves the mesh out, so it is callable only on an expiring builder. Colours are dropped only if
// each is exactly white, alpha included.
MeshData MeshBuilder::build() && {
    const bool allWhite = std::all_of(mesh_.colors.begin(), mesh_.colors.end(),
                                      [](const glm::vec4& c) { return c == glm::vec4(1.0f); });
    if (allWhite) mesh_.colors.clear();
    return std::move(mesh_);
}

}  // namespace busway
