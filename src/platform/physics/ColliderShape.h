#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace busway {

class Collider;

// A collider's Bullet shape at one object scale, with the triangle data a mesh shape reads from.
// Members are destroyed in reverse order, so the shape goes before the data it points into.
struct ColliderShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btCollisionShape> shape;

    explicit operator bool() const { return shape != nullptr; }
};

// Builds the shape of `collider` scaled by `scale` (the object's lossy scale, made positive). A
// mesh on a body becomes the convex hull of its vertices, since Bullet moves only convex shapes.
// Without a usable shape (a mesh with no triangles) it logs why and returns an empty one.
ColliderShape buildColliderShape(const Collider& collider, const glm::vec3& scale, bool onBody);

}  // namespace busway
