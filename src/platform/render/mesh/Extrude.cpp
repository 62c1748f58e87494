/*
 * Turns a flat outline into a closed solid. The outline is checked for crossing edges, cut into
 * triangles by ear clipping, and those triangles serve for both end caps, while each outline edge
 * becomes one side quad. Everything is worked out in 2D and moved into 3D by one mapping per axis.
 * Facing is left to the MeshBuilder, which gets an outward direction with every face.
 */
#include "platform/render/mesh/Extrude.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace busway {
namespace {

// Positive when b lies anticlockwise of a, zero when they are parallel.
float cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, closing from the last point to the first: an anticlockwise unit square gives 1, a
// clockwise one -1.
float signedArea(std::span<const glm::vec2> outline) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i)
        twice += cross2(outline[i], outline[(i + 1) % outline.size()]);
    return twice * 0.5f;
}

// Inside or on the edge of the anticlockwise triangle abc.
bool inTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross2(b - a, p - a) >= 0.0f && cross2(c - b, p - b) >= 0.0f &&
           cross2(a - c, p - c) >= 0.0f;
}

// Whether segments ab and cd cross at a point inside both.
bool segmentsCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    // Each segment must have the other's ends strictly on opposite sides, so touching ends and
    // overlaps along one line don't count as crossing.
    const float c1 = cross2(b - a, c - a), c2 = cross2(b - a, d - a);
    const float c3 = cross2(d - c, a - c), c4 = cross2(d - c, b - c);
    return ((c1 > 0.0f && c2 < 0.0f) || (c1 < 0.0f && c2 > 0.0f)) &&
           ((c3 > 0.0f && c4 < 0.0f) || (c3 < 0.0f && c4 > 0.0f));
}

// Compares every pair of edges that share no corner, so the cost grows with the square of the
// point count.
void requireSimple(std::span<const glm::vec2> outline) {
    const std::size_t n = outline.size();
    if (n < 3)
        throw std::invalid_argument("outline of " + std::to_string(n) +
                                    " points has no area; it needs at least 3");
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            // The first and last edges meet at corner 0.
            if (i == 0 && j == n - 1) continue;
            if (segmentsCross(outline[i], outline[i + 1], outline[j], outline[(j + 1) % n]))
                throw std::invalid_argument("outline edges " + std::to_string(i) + " and " +
                                            std::to_string(j) + " cross");
        }
}

// Also used with depth 0 to turn a 2D direction into a 3D one.
glm::vec3 place(const glm::vec2& p, float depth, ExtrudeAxis axis) {
    switch (axis) {
        case ExtrudeAxis::X:
            return {depth, p.y, p.x};
        case ExtrudeAxis::Y:
            return {p.x, depth, p.y};
        case ExtrudeAxis::Z:
            break;
    }
    return {p.x, p.y, depth};
}

}  // namespace

std::vector<std::uint32_t> triangulateOutline(std::span<const glm::vec2> outline) {
    requireSimple(outline);
    std::vector<std::uint32_t> ring;
    for (std::uint32_t i = 0; i < outline.size(); ++i)
        ring.push_back(i);
    // Only the visiting order is reversed; the entries still index the caller's outline.
    if (signedArea(outline) < 0.0f) std::reverse(ring.begin(), ring.end());

    // Ear clipping: cut off a convex corner with no other corner inside it, until three remain.
    std::vector<std::uint32_t> triangles;
    // Every pass removes one corner or throws, so the loop ends. With no straight corners dropped,
    // n points give n - 2 triangles.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool cut = false;
        for (std::size_t i = 0; i < n && !cut; ++i) {
            const std::uint32_t a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            const glm::vec2 &pa = outline[a], &pb = outline[b], &pc = outline[c];
            // Twice the signed area of triangle abc: positive at a convex corner, negative at a
            // concave one, which can't be cut off.
            const float turn = cross2(pb - pa, pc - pb);
            // A straight corner adds nothing: drop it.
            if (std::abs(turn) <= 1e-9f) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
                break;
            }
            if (turn < 0.0f) continue;
            bool empty = true;
            for (std::uint32_t other : ring) {
                const glm::vec2& p = outline[other];
                // Compared by position, not index, so another point at the same place as a corner
                // doesn't block the cut.
                if (p == pa || p == pb || p == pc) continue;
                if (inTriangle(p, pa, pb, pc)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut)
            throw std::invalid_argument("outline of " + std::to_string(outline.size()) +
                                        " points is not a simple polygon (no corner to cut)");
    }
    if (ring.size() == 3) triangles.insert(triangles.end(), ring.begin(), ring.end());
    return triangles;
}

void appendExtrusion(MeshBuilder& builder, std::span<const glm::vec2> outline, ExtrudeAxis axis,
                     float from, float to) {
    // Follows the sign of to - from, so the caps face outward even when the limits are given in
    // descending order.
    const glm::vec3 along = place({0.0f, 0.0f}, to > from ? 1.0f : -1.0f, axis);
    // Runs before anything is added, so an outline that throws leaves the builder as it was.
    const std::vector<std::uint32_t> caps = triangulateOutline(outline);
    for (std::size_t i = 0; i + 2 < caps.size(); i += 3) {
        const glm::vec2 &a = outline[caps[i]], &b = outline[caps[i + 1]], &c = outline[caps[i + 2]];
        builder.addTriangleFacing(place(a, to, axis), place(b, to, axis), place(c, to, axis),
                                  along);
        builder.addTriangleFacing(place(a, from, axis), place(b, from, axis), place(c, from, axis),
                                  -along);
    }
    // Flips the edge normals of a clockwise outline, whose outside is on the left.
    const float winding = signedArea(outline) < 0.0f ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % outline.size()];
        // Right of an anticlockwise edge is outside.
        const glm::vec2 out2 = glm::vec2(b.y - a.y, a.x - b.x) * winding;
        // For the anticlockwise edge (0,0) to (1,0), out2 is (0,-1), away from the solid. Its
        // length doesn't matter, as only the sign of a dot product is used. A repeated point gives
        // a quad without area, which the builder drops.
        builder.addQuadFacing(place(a, from, axis), place(b, from, axis), place(b, to, axis),
                              place(a, to, axis), place(out2, 0.0f, axis));
    }
}

}  // namespace busway
