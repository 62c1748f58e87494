/*
 * Turns named mesh data into GPU buffers on the first request and hands out the same pointer from
 * then on. get looks a name up or calls load, which checks the data with fault, passes good data
 * to upload and goes back through get for a far version or the fallback box. Instance attributes
 * have no source after upload; bindInstances must point them at a buffer before a draw.
 */
#include "platform/render/gl/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/render/mesh/FarMeshes.h"

namespace busway {
namespace {

constexpr const char* kFallback = "mesh/box";

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    std::uint8_t color[4];
};

// Why the mesh cannot be drawn, or empty when it can.
std::string fault(const MeshData* mesh) {
    // The order counts: the search for the largest index needs a non-empty list. That last test
    // also turns away a mesh without vertices, which measure relies on when it reads the first
    // position. Short normals or uvs are no fault, as upload fills them in.
    if (!mesh) return "no mesh data";
    if (mesh->indices.empty() || mesh->indices.size() % 3 != 0)
        return std::to_string(mesh->indices.size()) + " indices, not whole triangles";
    const std::size_t count = mesh->positions.size();
    if (!mesh->colors.empty() && mesh->colors.size() != count)
        return std::to_string(mesh->colors.size()) + " colours for " + std::to_string(count) +
               " vertices";
    if (*std::max_element(mesh->indices.begin(), mesh->indices.end()) >= count)
        return "an index past its " + std::to_string(count) + " vertices";
    return {};
}

// Clamping first keeps the cast within a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t unorm(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The projection's vertical scale of the 60-degree view far meshes are made for: 1 / tan(30).
constexpr float kReferenceViewScale = 1.7320508f;

// Thinner than this share of its width counts as flat.
constexpr float kFlatShare = 0.02f;

// The sphere is centred on the middle of the bounding box and reaches to the farthest vertex, so
// it holds them all but need not be the smallest that does.
void measure(const std::vector<glm::vec3>& positions, GpuMesh& mesh) {
    glm::vec3 low(positions.front()), high(positions.front());
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    mesh.bounds = {(low + high) * 0.5f, 0.0f};
    for (const glm::vec3& p : positions)
        mesh.bounds.radius = std::max(mesh.bounds.radius, glm::distance(mesh.bounds.centre, p));
    const glm::vec3 size = high - low;
    // Only height counts as thickness: a sheet 10 wide is flat up to 0.2 high, while a thin
    // upright wall is not.
    mesh.flat = size.y <= kFlatShare * std::max(size.x, size.z);
}

// Expects data that passed fault. Missing normals point up, missing uvs are zero and missing
// colours are white, so every mesh has the same vertex layout.
GpuMesh upload(const MeshData& data) {
    std::vector<Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        v.position = data.positions[i];
        v.normal = i < data.normals.size() ? data.normals[i] : glm::vec3(0, 1, 0);
        v.uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = data.colors.empty() ? glm::vec4(1.0f) : data.colors[i];
        for (int k = 0; k < 4; ++k)
            v.color[k] = unorm(c[k]);
    }
    GpuMesh mesh;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    measure(data.positions, mesh);
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so this binding has to happen while the array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(kSlotPosition);
    glVertexAttribPointer(kSlotPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kSlotNormal);
    glVertexAttribPointer(kSlotNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kSlotUv);
    glVertexAttribPointer(kSlotUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kSlotColor);
    glVertexAttribPointer(kSlotColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, color)));
    // These slots advance once per instance, not per vertex. The loop relies on the four model
    // columns and the tint having slot numbers within this range.
    for (GLuint slot = kSlotModel; slot <= kSlotTint; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

}  // namespace

// The pointers are written into whichever vertex array is bound, so the caller binds this mesh's
// first. The starting instance goes into the offsets because neither GL 3.3 nor GLES 3.0 has a
// draw call that takes one.
void GpuMesh::bindInstances(GLuint instanceBuffer, std::size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t base = firstInstance * sizeof(InstanceData);
    // A matrix attribute takes four slots of one vec4 each; column 2 starts 32 bytes into the
    // instance, which needs the matrix to lie at its front.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kSlotModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kSlotTint, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, tint)));
}

MeshCache::~MeshCache() {
    for (const GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

// Null comes back only when the fallback box itself cannot be drawn, and it is remembered like any
// other answer.
const GpuMesh* MeshCache::get(std::string_view name) {
    if (auto found = byName_.find(name); found != byName_.end()) return found->second;
    const GpuMesh* mesh = load(name);
    // Entered only after load returns, since load may itself call get and add names. A chain of
    // far versions must therefore never lead back to its own start.
    byName_.emplace(std::string(name), mesh);
    return mesh;
}

const GpuMesh* MeshCache::load(std::string_view name) {
    const MeshData* data = AssetRegistry::global().proceduralMesh(name);
    const std::string why = fault(data);
    if (why.empty()) {
        // The reference is used again after the nested get, which may add meshes, so meshes_ has
        // to keep its elements in place as it grows.
        GpuMesh& mesh = meshes_.emplace_back(upload(*data));
        if (const FarMesh* far = farMeshOf(name); far && far->fromMetres > 0.0f) {
            mesh.far = get(far->name);
            // The switching distance as a share of the view: radius 5 from 100 metres gives 5 *
            // 1.732 / 100, about 0.087. A view with twice the scale reaches that coverage at 200
            // metres.
            mesh.farCoverage = mesh.bounds.radius * kReferenceViewScale / far->fromMetres;
        }
        return &mesh;
    }
    // Ends the recursion: the box cannot stand in for itself.
    if (name == kFallback) {
        Log::info("renderer: the fallback mesh \"mesh/box\" cannot be drawn (" + why +
                  "); meshes without data are skipped");
        return nullptr;
    }
    Log::info("renderer: mesh \"" + std::string(name) + "\" cannot be drawn (" + why +
              "); drawing \"mesh/box\" instead");
    return get(kFallback);
}

}  // namespace busway
