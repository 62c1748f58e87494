/*
 * Checks the built-in shapes against the ideal solids they stand for, both as registered under
 * their asset names and as made directly with other sizes. Bounds, closedness and signed volume
 * together pin down a shape without comparing single vertices, which leaves the way it is cut into
 * triangles free. Sizes that no solid can have must be refused.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh/MeshMeasure.h"
#include "platform/render/mesh/Primitives.h"
#include "platform/render/mesh/RegisterPrimitiveMeshes.h"
#include "tests/platform/render/mesh/MeshChecks.h"

namespace busway {
namespace {

constexpr float kPi = glm::pi<float>();

// Unit box, every edge cut back by b: twelve prisms b^2/2 long and eight corners 5b^3/6 go.
float bevelledUnitBoxVolume(float b) {
    // For b = 0.08 the edges take 6 * 0.0064 * 0.84 = 0.0323 and the corners 0.0034, leaving about
    // 0.9643. At b = 0.5 the edge term vanishes and 1/6 is left, the octahedron's volume.
    return 1.0f - 2.0f * b * b * 3.0f * (1.0f - 2.0f * b) - 8.0f * 5.0f / 6.0f * b * b * b;
}

struct RegisteredPrimitive {
    const char* name;
    glm::vec3 min, max;
    float volume;     // of the ideal solid
    float tolerance;  // relative: facets cut a little off round solids
};

TEST(PrimitiveMeshes, RegisteredUnitPrimitivesHaveTheirSizesAndVolumes) {
    registerPlaceholderAssets();
    registerPrimitiveMeshes();
    // Boxes and the sphere are centred on the origin, while the cylinder, cone and capsule stand
    // on y = 0. The capsule is 2 high: a cylinder 1 high, pi/4, plus two half spheres of radius
    // 0.5, together pi/6.
    const RegisteredPrimitive cases[] = {
        {"mesh/box", glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f, 1e-5f},
        {"mesh/bevel_box", glm::vec3(-0.5f), glm::vec3(0.5f), bevelledUnitBoxVolume(0.08f), 1e-4f},
        {"mesh/cylinder", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f, 0.02f},
        {"mesh/cone", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f / 3.0f, 0.02f},
        {"mesh/sphere", glm::vec3(-0.5f), glm::vec3(0.5f), kPi / 6.0f, 0.04f},
        {"mesh/capsule", {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, kPi * 0.25f + kPi / 6.0f, 0.04f},
    };
    for (const RegisteredPrimitive& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData* mesh = AssetRegistry::global().proceduralMesh(c.name);
        // Ends the whole test if a name is not registered, since the checks below read through the
        // pointer.
        ASSERT_NE(mesh, nullptr);
        meshtest::expectWellFormed(*mesh, c.name);
        meshtest::expectClosed(*mesh, c.name);
        const MeshBounds bounds = meshBounds(*mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.min[axis], c.min[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(bounds.max[axis], c.max[axis], 1e-5f) << "axis " << axis;
        }
        // The relative tolerance becomes an absolute one: for the cylinder 0.785 * 0.02, about
        // 0.016.
        EXPECT_NEAR(signedVolume(*mesh), c.volume, c.volume * c.tolerance);
    }
}

TEST(PrimitiveMeshes, PlaneIsAUnitSquareFacingUp) {
    registerPrimitiveMeshes();
    const MeshData* plane = AssetRegistry::global().proceduralMesh("mesh/plane");
    ASSERT_NE(plane, nullptr);
    // expectClosed is left out here, because a flat sheet is open and its face normals add up
    // instead of cancelling.
    meshtest::expectWellFormed(*plane, "mesh/plane");
    float area = 0.0f;
    for (std::size_t t = 0; t < plane->indices.size(); t += 3) {
        const glm::vec3 a = plane->positions[plane->indices[t]];
        const glm::vec3 face = glm::cross(plane->positions[plane->indices[t + 1]] - a,
                                          plane->positions[plane->indices[t + 2]] - a);
        EXPECT_GT(face.y, 0.0f);
        area += 0.5f * glm::length(face);
    }
    EXPECT_NEAR(area, 1.0f, 1e-5f);
    EXPECT_EQ(meshBounds(*plane).size(), glm::vec3(1.0f, 0.0f, 1.0f));
}

TEST(PrimitiveMeshes, FlatAndSmoothShadingEncloseTheSameSolid) {
    const MeshData flat = makeSphere(2.0f, 10, 6, Shading::Flat);
    const MeshData smooth = makeSphere(2.0f, 10, 6, Shading::Smooth);
    meshtest::expectWellFormed(flat, "flat sphere");
    meshtest::expectClosed(flat, "flat sphere");
    // Shading changes how vertices are shared and which normals they carry, not where the facets
    // lie, so the volumes must agree.
    EXPECT_NEAR(signedVolume(flat), signedVolume(smooth), 1e-3f);
    // Flat faces share no vertices; the smooth lattice does.
    EXPECT_GT(flat.positions.size(), smooth.positions.size());
}

TEST(PrimitiveMeshes, LargestBevelTurnsACubeIntoAnOctahedron) {
    // Cut back by half a side, only the face centres are left: an octahedron of radius 1.
    const MeshData mesh = makeBevelBox(glm::vec3(2.0f), 10.0f);
    // The asked bevel of 10 is far beyond half the side, which is 1, so it has to be limited for
    // the solid to stay closed.
    meshtest::expectClosed(mesh, "octahedron");
    // An octahedron of radius r holds 4/3 * r^3, and r is 1 here.
    EXPECT_NEAR(signedVolume(mesh), 4.0f / 3.0f, 0.015f);
}

TEST(PrimitiveMeshes, ImpossibleSizesAreRefusedWithTheirFigures) {
    EXPECT_THROW(makeCylinder(0.5f, 1.0f, 2), std::invalid_argument);
    // EXPECT_THROW does not look at the message, so the exception is caught by hand. Radius 1
    // needs a height of at least 2, and the refused 1.5 must be named in the text.
    try {
        makeCapsule(1.0f, 1.5f);
        FAIL() << "a capsule shorter than its diameter was built";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("1.5"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace busway
