/*
 * Shared checks that report, under a given mesh name, whether a mesh is fit to draw and whether
 * its surface is closed. Both walk the index list a triangle at a time and judge it by cross
 * products of the triangle's edges.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/AssetRegistry.h"

namespace busway::meshtest {

// What the renderer relies on for any mesh: matching per-vertex arrays, indices in range, unit
// normals, and triangles wound the way their normals point.
inline void expectWellFormed(const MeshData& mesh, const std::string& name) {
    SCOPED_TRACE(name);
    const std::size_t n = mesh.positions.size();
    ASSERT_GT(n, 0u);
    ASSERT_EQ(mesh.normals.size(), n);
    ASSERT_EQ(mesh.uvs.size(), n);
    ASSERT_TRUE(mesh.colors.empty() || mesh.colors.size() == n);
    ASSERT_GT(mesh.indices.size(), 0u);
    // A failed ASSERT returns from this function, so the loops below never index outside the
    // arrays; the calling test still carries on.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t i : mesh.indices)
        ASSERT_LT(i, n);
    for (const glm::vec3& normal : mesh.normals)
        ASSERT_NEAR(glm::length(normal), 1.0f, 1e-3f);
    int against = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                          mesh.positions[c] - mesh.positions[a]);
        const glm::vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        // Summing the three normals suits smooth shading, where no single one matches the face. A
        // triangle without area gives 0 and is not counted.
        if (glm::dot(face, normals) < 0.0f) ++against;
    }
    EXPECT_EQ(against, 0) << "triangles wound against their normals";
}

// A closed surface's area-weighted face normals cancel out.
inline void expectClosed(const MeshData& mesh, const std::string& name) {
    SCOPED_TRACE(name);
    glm::dvec3 sum(0.0);
    double area = 0.0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::dvec3 a = mesh.positions[mesh.indices[t]],
                         b = mesh.positions[mesh.indices[t + 1]],
                         c = mesh.positions[mesh.indices[t + 2]];
        // Its length is twice the triangle's area. Indices are used unchecked here, so they must
        // be in range.
        const glm::dvec3 face = glm::cross(b - a, c - a);
        sum += face;
        area += glm::length(face);
    }
    // The limit grows with the area, so the mesh's scale does not matter. An empty mesh fails, as
    // 0 is not less than 0.
    EXPECT_LT(glm::length(sum), 1e-4 * area) << "the surface has a gap";
}

}  // namespace busway::meshtest
