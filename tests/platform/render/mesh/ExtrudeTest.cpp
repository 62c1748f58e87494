/*
 * Checks the two steps of extrusion: cutting a flat outline into triangles, then sweeping it along
 * an axis into a solid. Both are measured by signed quantities, area for the triangles and volume
 * for the solid, so a piece facing the wrong way shows up as well as a missing one. The outlines
 * are concave, which a plain fan of triangles from one corner would not handle in general.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/mesh/Extrude.h"
#include "platform/render/mesh/MeshMeasure.h"
#include "tests/platform/render/mesh/MeshChecks.h"

namespace busway {
namespace {

// Twice the signed area of the triangle spanned by a and b: positive when b lies anticlockwise of
// a.
float cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// An L (area 3) with a collinear point on its long side, and a block with a notch cut into
// its underside (area 8 - 1): concave both.
const std::vector<glm::vec2> kEll = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}};
const std::vector<glm::vec2> kNotched = {{0, 0}, {1, 0}, {1, 1}, {2, 1},
                                         {2, 0}, {4, 0}, {4, 2}, {0, 2}};

TEST(Extrude, TriangulationCoversTheOutlineOnceInEitherWinding) {
    for (const auto* outline : {&kEll, &kNotched}) {
        for (bool reversed : {false, true}) {
            std::vector<glm::vec2> points = *outline;
            // Both outlines are listed anticlockwise, so this makes them clockwise; the triangles
            // must come out anticlockwise all the same.
            if (reversed) std::reverse(points.begin(), points.end());
            const std::vector<std::uint32_t> tris = triangulateOutline(points);
            float area = 0.0f;
            for (std::size_t t = 0; t < tris.size(); t += 3) {
                const float twice = cross2(points[tris[t + 1]] - points[tris[t]],
                                           points[tris[t + 2]] - points[tris[t]]);
                EXPECT_GT(twice, 0.0f) << "triangle " << t / 3 << " is not anticlockwise";
                area += 0.5f * twice;
            }
            EXPECT_NEAR(area, outline == &kEll ? 3.0f : 7.0f, 1e-5f);
        }
    }
}

TEST(Extrude, SolidsAlongEachAxisAreClosedAndFaceOut) {
    struct Case {
        ExtrudeAxis axis;
        glm::vec3 size;  // of the notched block's bounding box
    };
    // The outline is 4 by 2 and the sweep 3 long, so the place of the 3 shows the axis.
    const Case cases[] = {
        {ExtrudeAxis::X, {3, 2, 4}}, {ExtrudeAxis::Y, {4, 3, 2}}, {ExtrudeAxis::Z, {4, 2, 3}}};
    for (const Case& c : cases) {
        for (bool backwards : {false, true}) {
            MeshBuilder builder;
            // Runs from -1 to 2 or from 2 to -1; swapping the ends must not turn the solid inside
            // out.
            appendExtrusion(builder, kNotched, c.axis, backwards ? 2.0f : -1.0f,
                            backwards ? -1.0f : 2.0f);
            const MeshData mesh = std::move(builder).build();
            const std::string name = "axis " + std::to_string(static_cast<int>(c.axis));
            meshtest::expectWellFormed(mesh, name);
            meshtest::expectClosed(mesh, name);
            // Outline area 7 times length 3 gives 21; an inside-out solid would measure -21.
            EXPECT_NEAR(signedVolume(mesh), 7.0f * 3.0f, 1e-4f) << name;
            EXPECT_EQ(meshBounds(mesh).size(), c.size) << name;
        }
    }
}

TEST(Extrude, SelfCrossingOutlineIsRefused) {
    // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1).
    const std::vector<glm::vec2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    EXPECT_THROW(triangulateOutline(bowTie), std::invalid_argument);
}

}  // namespace
}  // namespace busway
