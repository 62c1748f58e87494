/*
 * Turns a collider's settings into a Bullet shape, chosen by the collider's concrete type. The
 * object's scale is multiplied into the sizes and vertices, so the Bullet shape itself carries no
 * scaling. A mesh is checked before Bullet sees it, then becomes either a hull with its own copy
 * of the points or a triangle mesh that reads from the vectors returned beside it.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <string>

#include "platform/core/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"

namespace busway {
namespace {

// Bullet's default margin, made smaller for thin shapes so they keep their real size.
constexpr btScalar kMargin = 0.04f;
constexpr btScalar kThinnest = 0.001f;

float largest(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

std::unique_ptr<btCollisionShape> boxShape(const glm::vec3& size) {
    // A negative size counts as its absolute value, and a flat side still gets a half extent of
    // 0.001.
    const glm::vec3 half = glm::max(glm::abs(size) * 0.5f, glm::vec3(kThinnest));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // A unit cube has half extents of 0.5 and keeps the 0.04 margin; a box 0.1 thick has 0.05
    // there and gets 0.025.
    box->setMargin(std::min(kMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

// At scale 1, radius 0.5 and height 2 leave a straight part of 1. A height of 0.8 would leave less
// than nothing, so it becomes 0 and the capsule is a ball 1 across.
std::unique_ptr<btCollisionShape> capsuleShape(const CapsuleCollider& capsule,
                                               const glm::vec3& scale) {
    const int axis = capsule.direction() == 0 || capsule.direction() == 2 ? capsule.direction() : 1;
    // These are the two axes across the capsule (Z and X for an upright one). Its section is
    // round, so the larger scale sets the radius.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const btScalar radius = std::max(capsule.radius() * across, kThinnest);
    // Bullet measures the straight part only, between the centres of the caps.
    const btScalar straight = std::max(capsule.height() * scale[axis] - 2.0f * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

// Why the collider's mesh cannot be used, or "" when it can.
std::string meshFault(const MeshData& mesh) {
    if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0)
        return "has a mesh without whole triangles";
    // Bullet looks vertices up by index without a bounds check, so one bad corner rejects the
    // whole mesh.
    for (std::uint32_t index : mesh.indices)
        if (index >= mesh.positions.size())
            return "has a mesh whose triangle corner " + std::to_string(index) + " is beyond its " +
                   std::to_string(mesh.positions.size()) + " vertices";
    return "";
}

void meshShape(const MeshCollider& collider, const glm::vec3& scale, bool onBody,
               ColliderShape& out) {
    // Naming no mesh (yet: code adds the collider, then gives it one) makes no shape, quietly.
    const MeshData* mesh = collider.meshData();
    std::string fault;
    if (!mesh && !collider.mesh().empty())
        fault = "names \"" + collider.mesh().name + "\", which has no mesh data";
    else if (mesh)
        fault = meshFault(*mesh);
    if (!fault.empty())
        Log::error("MeshCollider on \"" + pathOf(collider.object()) + "\" " + fault +
                   "; it collides with nothing");
    if (!mesh || !fault.empty()) return;
    // Three scalars in a row per vertex, as the strides given to Bullet below expect.
    for (const glm::vec3& p : mesh->positions)
        for (int axis = 0; axis < 3; ++axis)
            out.vertices.push_back(p[axis] * scale[axis]);
    const int vertexCount = static_cast<int>(mesh->positions.size());
    if (onBody) {
        auto hull = std::make_unique<btConvexHullShape>(out.vertices.data(), vertexCount,
                                                        3 * sizeof(btScalar));
        hull->optimizeConvexHull();
        // The hull shape has copied its points, so these are no longer needed.
        out.vertices.clear();
        out.shape = std::move(hull);
        return;
    }
    out.indices.assign(mesh->indices.begin(), mesh->indices.end());
    // Bullet keeps pointers into both vectors, so neither may grow or be cleared while the shape
    // lives. Moving the ColliderShape is fine, as a moved vector keeps its buffer.
    out.triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * sizeof(int), vertexCount,
        out.vertices.data(), 3 * sizeof(btScalar));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
}

}  // namespace

ColliderShape buildColliderShape(const Collider& collider, const glm::vec3& scale, bool onBody) {
    ColliderShape out;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
        out.shape = boxShape(box->size() * scale);
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        out.shape =
            std::make_unique<btSphereShape>(std::max(sphere->radius() * largest(scale), kThinnest));
    else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
        out.shape = capsuleShape(*capsule, scale);
    else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
        meshShape(*mesh, scale, onBody, out);
    return out;
}

}  // namespace busway
