#pragma once

#include <glm/glm.hpp>

#include "platform/core/AssetRegistry.h"

namespace busway {

// Closed primitives wind outwards; boxes and planes are centred, round ones stand on y = 0
// (cylinder, cone, capsule) or are centred (sphere). Uvs are in metres.
enum class Shading { Flat, Smooth };

MeshData makeBox(const glm::vec3& size);
// A box whose edges and corners are cut back by `bevel` (clamped to half the smallest side).
MeshData makeBevelBox(const glm::vec3& size, float bevel);
MeshData makeCylinder(float radius, float height, int segments = 24, bool caps = true,
                      Shading shading = Shading::Smooth);
// Radius `bottomRadius` on y = 0 narrowing (or widening) to `topRadius` on y = height.
MeshData makeFrustum(float bottomRadius, float topRadius, float height, int segments = 24,
                     bool caps = true, Shading shading = Shading::Smooth);
// Base of `radius` on y = 0, apex at y = height.
MeshData makeCone(float radius, float height, int segments = 24, bool cap = true,
                  Shading shading = Shading::Smooth);
MeshData makeSphere(float radius, int segments = 24, int rings = 12,
                    Shading shading = Shading::Smooth);
// Hemispherical ends; `height` (at least 2 radius) from y = 0 to y = height.
MeshData makeCapsule(float radius, float height, int segments = 24, int rings = 12);
// In XZ, facing +Y, split into `divisions` x `divisions` quads.
MeshData makePlane(const glm::vec2& size, int divisions = 1);

}  // namespace busway
