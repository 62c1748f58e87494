/*
 * Builds triangle meshes for basic solids and a flat plane, each gathered in a MeshBuilder that
 * the last line of its function turns into MeshData. Round shapes describe their surface as a
 * function from column and row to a point, and addLattice samples that grid and joins it into
 * faces; a frustum can add discs for its ends. Boxes and the plane feed the builder directly.
 * Faces go in with an outward direction beside their corners. Segment, ring and division counts
 * are checked before building starts, and a count that is too small throws std::invalid_argument.
 */
#include "platform/render/mesh/Primitives.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/mesh/MeshBuilder.h"

namespace busway {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();

struct LatticePoint {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A surface of (columns + 1) x (rows + 1) points, column 0 and `columns` meeting at the seam.
// Quads whose two corners on one row meet (poles, an apex) become triangles.
void addLattice(MeshBuilder& b, int columns, int rows,
                const std::function<LatticePoint(int column, int row)>& pointAt, Shading shading) {
    // Each point is evaluated once and stored row by row. With 24 columns a row takes 25 slots, so
    // column 3 of row 2 sits at 2 * 25 + 3 = 53.
    std::vector<LatticePoint> points;
    points.reserve(static_cast<std::size_t>(columns + 1) * (rows + 1));
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
            points.push_back(pointAt(column, row));
    const auto at = [&](int column, int row) -> const LatticePoint& {
        return points[static_cast<std::size_t>(row) * (columns + 1) + column];
    };

    // Filled for smooth shading only, in the same order as `points`, so neighbouring quads share
    // vertices and their normals. Under flat shading it stays empty and id() must not be called.
    // The two seam columns keep separate vertices, which lets their uvs differ.
    std::vector<std::uint32_t> ids;
    if (shading == Shading::Smooth)
        for (const LatticePoint& p : points)
            ids.push_back(b.addVertex(p.position, p.normal, p.uv));
    const auto id = [&](int column, int row) {
        return ids[static_cast<std::size_t>(row) * (columns + 1) + column];
    };

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const LatticePoint &p00 = at(column, row), &p10 = at(column + 1, row),
                               &p11 = at(column + 1, row + 1), &p01 = at(column, row + 1);
            // The four normals added up point out of the middle of the quad, whichever way round
            // its corners run.
            const glm::vec3 outward = p00.normal + p10.normal + p11.normal + p01.normal;
            // An exact comparison, so pointAt has to give every column of a pole or apex the very
            // same position. A radius that is merely close to zero would leave thin sliver faces
            // instead of a clean fan.
            const bool bottomMeets = p00.position == p10.position;
            const bool topMeets = p01.position == p11.position;
            if (shading == Shading::Smooth) {
                // The quad is split along the diagonal from p00 to p11. The first triangle holds
                // the bottom edge and the second the top edge, so an edge of no length drops just
                // the triangle that would have no area.
                if (!bottomMeets)
                    b.addTriangleFacing(id(column, row), id(column + 1, row),
                                        id(column + 1, row + 1), outward);
                if (!topMeets)
                    b.addTriangleFacing(id(column, row), id(column + 1, row + 1),
                                        id(column, row + 1), outward);
            } else if (bottomMeets) {
                // The flat cases pass positions instead of ids, so here the lattice normals serve
                // only to find `outward` and the lattice uvs go unused.
                b.addTriangleFacing(p00.position, p11.position, p01.position, outward);
            } else if (topMeets) {
                b.addTriangleFacing(p00.position, p10.position, p11.position, outward);
            } else {
                b.addQuadFacing(p00.position, p10.position, p11.position, p01.position, outward);
            }
        }
    }
}

// A flat disc on y = `y`, facing up or down.
void addDisc(MeshBuilder& b, float y, float radius, int segments, float facing) {
    const glm::vec3 normal(0.0f, facing, 0.0f);
    const std::uint32_t centre = b.addVertex({0.0f, y, 0.0f}, normal, {0.0f, 0.0f});
    // Read after the centre is added, so the rim takes the ids from `first` to first + segments -
    // 1.
    const std::uint32_t first = static_cast<std::uint32_t>(b.vertexCount());
    for (int i = 0; i < segments; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 p(radius * std::cos(angle), y, radius * std::sin(angle));
        // The uv is the position on the disc itself, which has no seam, so the rim needs no
        // doubled vertex. With 24 segments the last triangle joins rim vertex 23 back to rim
        // vertex 0 through the modulo below.
        b.addVertex(p, normal, {p.x, p.z});
    }
    for (int i = 0; i < segments; ++i)
        b.addTriangleFacing(centre, first + static_cast<std::uint32_t>(i),
                            first + static_cast<std::uint32_t>((i + 1) % segments), normal);
}

void requireAtLeast(int value, int least, const char* what) {
    if (value < least)
        throw std::invalid_argument(std::string(what) + " must be at least " +
                                    std::to_string(least) + ", got " + std::to_string(value));
}

// Unit direction in the XZ plane: angle 0 is +X and a quarter turn is +Z.
glm::vec3 ring(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

// The last column gives a full turn, not 0, so a u made from the angle keeps growing up to the
// seam. With 24 columns, column 6 is a quarter turn and column 24 is two pi.
float columnAngle(int column, int columns) {
    return kTwoPi * static_cast<float>(column) / static_cast<float>(columns);
}

}  // namespace

MeshData makeBox(const glm::vec3& size) {
    MeshBuilder b;
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // Multiplying the normal by `half` gives the centre of the face, and u and v reach from
        // there to its borders. For size (2, 4, 6), axis 1 and sign -1, the centre is (0, -2, 0),
        // u is (0, 0, 3) and v is (1, 0, 0).
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f), u(0.0f), v(0.0f);
            normal[axis] = sign;
            u[(axis + 1) % 3] = half[(axis + 1) % 3];
            v[(axis + 2) % 3] = half[(axis + 2) % 3];
            b.addRect(normal * half, u, v, normal);
        }
    }
    return std::move(b).build();
}

MeshData makeBevelBox(const glm::vec3& size, float bevel) {
    const glm::vec3 half = size * 0.5f;
    // Stopping just short of half the smallest side keeps `inner` above zero, so the faces never
    // shrink to nothing. A unit cube asked for a bevel of 0.8 gets 0.4995.
    bevel = std::min(bevel, std::min({half.x, half.y, half.z}) * 0.999f);
    // Also taken when a side of the box is zero, since the clamp then brings the bevel down to
    // zero.
    if (bevel <= 0.0f) return makeBox(size);
    const glm::vec3 inner = half - bevel;
    // The corner of octant `s` as seen from face `axis`: pushed out to that face.
    const auto corner = [&](glm::vec3 s, int axis) {
        // For a unit box with bevel 0.08, octant (1, 1, 1) seen from axis 0 is (0.5, 0.42, 0.42).
        // Each octant has three such points, one per axis; faces, edge strips and corner triangles
        // all take them from here, so their borders match exactly.
        glm::vec3 p = s * inner;
        p[axis] = s[axis] * half[axis];
        return p;
    };

    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis) {
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 s[4];
            // These signs go round the face in order; swapping two of them would make the quad
            // cross itself.
            const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                s[k][axis] = sign;
                s[k][i] = signs[k][0];
                s[k][j] = signs[k][1];
            }
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            b.addQuadFacing(corner(s[0], axis), corner(s[1], axis), corner(s[2], axis),
                            corner(s[3], axis), normal);
        }
    }
    // The twelve edge strips: k and l are the axes of the two faces that meet, and `along` is the
    // one the edge runs on. Three axis pairs times four sign pairs make twelve.
    for (int k = 0; k < 3; ++k) {
        const int l = (k + 1) % 3, along = (k + 2) % 3;
        for (float sk : {-1.0f, 1.0f}) {
            for (float sl : {-1.0f, 1.0f}) {
                glm::vec3 low(0.0f), high(0.0f), outward(0.0f);
                low[k] = high[k] = outward[k] = sk;
                low[l] = high[l] = outward[l] = sl;
                low[along] = -1.0f;
                high[along] = 1.0f;
                // Goes up the border of the k face and back down that of the l face, so the strip
                // fills the gap between them. Its direction is the diagonal of the two, such as
                // (1, 1, 0).
                b.addQuadFacing(corner(low, k), corner(high, k), corner(high, l), corner(low, l),
                                outward);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                // The octant's signs double as the outward direction of the triangle that closes
                // its corner.
                const glm::vec3 s(sx, sy, sz);
                b.addTriangleFacing(corner(s, 0), corner(s, 1), corner(s, 2), s);
            }
    return std::move(b).build();
}

MeshData makeFrustum(float bottomRadius, float topRadius, float height, int segments, bool caps,
                     Shading shading) {
    requireAtLeast(segments, 3, "segments");
    MeshBuilder b;
    addLattice(
        b, segments, 1,
        [&](int column, int row) {
            const float angle = columnAngle(column, segments);
            // The side leans in by (bottom - top) over the height; its normal leans up as much.
            const glm::vec3 slant = glm::normalize(ring(angle) * height +
                                                   glm::vec3(0.0f, bottomRadius - topRadius, 0.0f));
            const float y = static_cast<float>(row) * height;
            const float radius = row == 0 ? bottomRadius : topRadius;
            // An apex sits exactly on the axis so the lattice sees its corners meet.
            const glm::vec3 p = radius > 0.0f ? ring(angle) * radius + glm::vec3(0.0f, y, 0.0f)
                                              : glm::vec3(0.0f, y, 0.0f);
            // Both ends use the larger radius for u, so u stays constant up each column and a
            // texture is not sheared on a cone. The u distance is therefore true at the wider end
            // only.
            return LatticePoint{p, slant, {angle * std::max(bottomRadius, topRadius), y}};
        },
        shading);
    // An end of zero radius is a point and gets no disc. Discs add vertices of their own, so a
    // smooth side keeps a hard edge against its caps.
    if (caps && bottomRadius > 0.0f) addDisc(b, 0.0f, bottomRadius, segments, -1.0f);
    if (caps && topRadius > 0.0f) addDisc(b, height, topRadius, segments, 1.0f);
    return std::move(b).build();
}

MeshData makeCylinder(float radius, float height, int segments, bool caps, Shading shading) {
    return makeFrustum(radius, radius, height, segments, caps, shading);
}

MeshData makeCone(float radius, float height, int segments, bool cap, Shading shading) {
    // With a top radius of zero the upper cap is always skipped, so `cap` concerns the base alone.
    return makeFrustum(radius, 0.0f, height, segments, cap, shading);
}

MeshData makeSphere(float radius, int segments, int rings, Shading shading) {
    requireAtLeast(segments, 3, "sphere segments");
    // Two rings give a pole, an equator and a pole. With one ring both rows would be poles and no
    // surface would be left.
    requireAtLeast(rings, 2, "sphere rings");
    MeshBuilder b;
    addLattice(
        b, segments, rings,
        [&](int column, int row) {
            const float angle = columnAngle(column, segments);
            // Runs from minus to plus a quarter turn, bottom to top: with 12 rings, row 6 is the
            // equator and row 9 is 45 degrees up.
            const float latitude =
                glm::pi<float>() * (static_cast<float>(row) / static_cast<float>(rings) - 0.5f);
            // Poles sit exactly on the axis so the lattice sees their corners meet.
            const float across = row == 0 || row == rings ? 0.0f : std::cos(latitude);
            const glm::vec3 n = ring(angle) * across + glm::vec3(0.0f, std::sin(latitude), 0.0f);
            // On a unit sphere the normal is also the position, so the radius only scales it. The
            // v coordinate is the arc length from the bottom pole.
            return LatticePoint{
                n * radius, n, {angle * radius, (latitude + glm::half_pi<float>()) * radius}};
        },
        shading);
    return std::move(b).build();
}

MeshData makeCapsule(float radius, float height, int segments, int rings) {
    requireAtLeast(segments, 3, "capsule segments");
    requireAtLeast(rings, 2, "capsule rings");
    if (height < 2.0f * radius)
        throw std::invalid_argument("capsule height " + std::to_string(height) +
                                    " is less than its diameter " + std::to_string(2 * radius));
    // Even ring counts give each half its own equator row; the band between them is the
    // straight middle.
    const int half = (rings + 1) / 2;
    MeshBuilder b;
    addLattice(
        b, segments, 2 * half + 1,
        [&](int column, int row) {
            const float angle = columnAngle(column, segments);
            const bool top = row > half;
            // Rows `half` and half + 1 share one step, so the equator appears twice, first round
            // the lower centre and then round the upper one. With half = 6, rows 6 and 7 both have
            // step 6 and latitude 0.
            const int step = top ? row - 1 : row;
            const float latitude = glm::half_pi<float>() *
                                   (static_cast<float>(step) / static_cast<float>(half) - 1.0f);
            const float across = step == 0 || step == 2 * half ? 0.0f : std::cos(latitude);
            const glm::vec3 n = ring(angle) * across + glm::vec3(0.0f, std::sin(latitude), 0.0f);
            const float centreY = top ? height - radius : radius;
            const glm::vec3 p = n * radius + glm::vec3(0.0f, centreY, 0.0f);
            return LatticePoint{p, n, {angle * radius, p.y}};
        },
        Shading::Smooth);
    return std::move(b).build();
}

MeshData makePlane(const glm::vec2& size, int divisions) {
    requireAtLeast(divisions, 1, "plane divisions");
    MeshBuilder b;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float n = static_cast<float>(divisions);
    for (int row = 0; row <= divisions; ++row)
        for (int column = 0; column <= divisions; ++column) {
            // The uv runs from 0 to `size` while the position is shifted back by half of it. For a
            // width of 4 and two divisions, the middle column has u = 2 and x = 0.
            const glm::vec2 uv(size.x * static_cast<float>(column) / n,
                               size.y * static_cast<float>(row) / n);
            b.addVertex({uv.x - size.x * 0.5f, 0.0f, uv.y - size.y * 0.5f}, up, uv);
        }
    // Matches the order in which the vertices were added above, and relies on the builder having
    // held none before them.
    const auto id = [&](int column, int row) {
        return static_cast<std::uint32_t>(row * (divisions + 1) + column);
    };
    for (int row = 0; row < divisions; ++row)
        for (int column = 0; column < divisions; ++column) {
            b.addTriangleFacing(id(column, row), id(column + 1, row), id(column + 1, row + 1), up);
            b.addTriangleFacing(id(column, row), id(column + 1, row + 1), id(column, row + 1), up);
        }
    return std::move(b).build();
}

}  // namespace busway
