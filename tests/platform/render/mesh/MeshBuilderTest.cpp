/*
 * Checks what MeshBuilder does to geometry on its way into a MeshData: transforms applied to
 * appended meshes, colours combined with its own, and faces without area dropped. Each test fills
 * a builder, builds once and examines the result, using signed volume to tell whether surfaces
 * still face outwards.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/MeshMeasure.h"
#include "platform/render/mesh/Primitives.h"
#include "tests/platform/render/mesh/MeshChecks.h"

namespace busway {
namespace {

TEST(MeshBuilder, AppendedMeshesKeepFacingOutUnderMirrorsAndScales) {
    const MeshData cone = makeCone(1.0f, 3.0f, 16);
    const float volume = signedVolume(cone);
    // The determinants are -1, 2 * -1 * 0.5 = -1 and 1. A mirror reverses the winding of every
    // triangle, so unless the builder turns them back the volume comes out negative, while the
    // expected value uses the absolute determinant.
    const glm::mat4 transforms[] = {
        glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}),
        glm::scale(glm::translate(glm::mat4(1.0f), {5, 0, 0}), {2.0f, -1.0f, 0.5f}),
        glm::rotate(glm::mat4(1.0f), 1.0f, glm::normalize(glm::vec3(1, 2, 3))),
    };
    for (const glm::mat4& transform : transforms) {
        MeshBuilder builder;
        builder.append(cone, transform);
        const MeshData moved = std::move(builder).build();
        meshtest::expectWellFormed(moved, "moved cone");
        EXPECT_NEAR(signedVolume(moved), volume * std::abs(glm::determinant(glm::mat3(transform))),
                    1e-3f);
    }
}

TEST(MeshBuilder, ColoursStayOnlyWhenSomethingIsPainted) {
    MeshBuilder plain;
    plain.append(makeBox(glm::vec3(1.0f)));
    EXPECT_TRUE(std::move(plain).build().colors.empty());

    MeshData tinted = makeBox(glm::vec3(1.0f));
    tinted.colors.assign(tinted.positions.size(), glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
    MeshBuilder painted;
    painted.setColor(glm::vec3(1.0f, 0.5f, 1.0f));
    painted.append(tinted);
    const MeshData built = std::move(painted).build();
    ASSERT_EQ(built.colors.size(), built.positions.size());
    // The appended mesh's own colours multiply with the builder's.
    EXPECT_EQ(built.colors.front(), glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
}

TEST(MeshBuilder, DegenerateFacesAreLeftOut) {
    MeshBuilder builder;
    // All four corners lie on the x axis, so neither half of the quad has any area or a normal.
    builder.addQuad({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
    builder.addTriangle({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    const MeshData mesh = std::move(builder).build();
    // Just the triangle's three vertices remain, and its normal is (0,0,1) x (0,1,0) = (-1,0,0).
    EXPECT_EQ(mesh.positions.size(), 3u);
    EXPECT_EQ(mesh.normals.front(), glm::vec3(-1, 0, 0));
}

}  // namespace
}  // namespace busway
