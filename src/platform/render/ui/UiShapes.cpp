/*
 * Cuts rects into textured quads for the draw list: whole, partly filled, or with rounded corners.
 * Each shape copies the caller's style quad for its colour and texture, then sets corners and uvs;
 * appendRoundedRect alone replaces the texture, with a disc. Rects without area add nothing in the
 * append functions, which also protects the divisions by the rect's size.
 */
#include "platform/render/ui/UiShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace busway {
namespace {

// Maps a point by its relative place in the rect, so the pieces of a fan together show the image
// undistorted. The rect must have a size above zero on both axes.
glm::vec2 uvAt(glm::vec2 point, const ScreenRect& rect, const ScreenRect& uv) {
    return uv.min + (point - rect.min) / rect.size() * uv.size();
}

UiQuad triangleQuad(const UiQuad& style, const std::array<glm::vec2, 3>& points,
                    const ScreenRect& rect, const ScreenRect& uv) {
    UiQuad quad = style;
    // The third point is repeated, so the second triangle of the quad has no area and a single
    // triangle passes through the quad pipeline.
    quad.corners = {points[0], points[1], points[2], points[2]};
    for (std::size_t i = 0; i < 4; ++i)
        quad.uvs[i] = uvAt(quad.corners[i], rect, uv);
    return quad;
}

// Where the ray from the centre at `turn` (clockwise from up, in whole turns) leaves the rect.
glm::vec2 edgePoint(const ScreenRect& rect, float turn) {
    const float angle = turn * 2.0f * std::numbers::pi_v<float>;
    const glm::vec2 direction(std::sin(angle), std::cos(angle));
    const glm::vec2 half = rect.size() * 0.5f;
    // The ray stops at whichever side it reaches first. A direction almost parallel to a side
    // never reaches it, hence infinity, which leaves the choice to the other axis.
    const float reachX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
    const float reachY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
    return rect.center() + direction * std::min(reachX, reachY);
}

// A fan from the centre through the corners it passes: one triangle per stretch of edge.
void appendRadial(std::vector<UiQuad>& out, const UiQuad& style, const ScreenRect& rect,
                  const ScreenRect& uv, float amount) {
    const glm::vec2 half = rect.size() * 0.5f;
    // The turn at which the ray meets the top-right corner: 0.125 for a square, more for a wide
    // rect. The other three follow by symmetry.
    const float cornerTurn =
        std::atan2(half.x, half.y) / (2.0f * std::numbers::pi_v<float>);  // top-right
    // Listed by rising turn, so the rim built below runs clockwise without sorting.
    const std::array<std::pair<float, glm::vec2>, 4> corners{{
        {cornerTurn, rect.max},
        {0.5f - cornerTurn, {rect.max.x, rect.min.y}},
        {0.5f + cornerTurn, rect.min},
        {1.0f - cornerTurn, {rect.min.x, rect.max.y}},
    }};
    std::vector<glm::vec2> rim{edgePoint(rect, 0.0f)};
    // A square filled to 0.5 passes the corners at 0.125 and 0.375. Its rim is top middle, top
    // right, bottom right, bottom middle, which makes three triangles.
    for (const auto& [turn, corner] : corners)
        if (turn < amount) rim.push_back(corner);
    rim.push_back(edgePoint(rect, amount));
    for (std::size_t i = 0; i + 1 < rim.size(); ++i)
        out.push_back(triangleQuad(style, {rect.center(), rim[i], rim[i + 1]}, rect, uv));
}

}  // namespace

UiQuad rectQuad(const UiQuad& style, const ScreenRect& rect, const ScreenRect& uv) {
    UiQuad quad = style;
    // Bottom left, bottom right, top right, top left: going round the edge lets the two triangles
    // that share corners 0 and 2 cover the rect. The uvs follow the same order.
    quad.corners = {rect.min, glm::vec2(rect.max.x, rect.min.y), rect.max,
                    glm::vec2(rect.min.x, rect.max.y)};
    quad.uvs = {uv.min, glm::vec2(uv.max.x, uv.min.y), uv.max, glm::vec2(uv.min.x, uv.max.y)};
    return quad;
}

void appendFill(std::vector<UiQuad>& out, const UiQuad& style, const ScreenRect& rect,
                const ScreenRect& uv, FillMethod method, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (rect.size().x <= 0.0f || rect.size().y <= 0.0f) return;
    // A full radial fill also ends here, as one quad instead of a fan.
    if (method == FillMethod::None || amount >= 1.0f) {
        out.push_back(rectQuad(style, rect, uv));
        return;
    }
    if (amount <= 0.0f) return;
    ScreenRect shown = rect;
    ScreenRect shownUv = uv;
    switch (method) {
        case FillMethod::Horizontal:
            // The uv is cut by the same share, so the image is cropped and not squeezed: at 0.25 a
            // rect from 0 to 200 ends at 50 and shows the first quarter of its uv range.
            shown.max.x = glm::mix(rect.min.x, rect.max.x, amount);
            shownUv.max.x = glm::mix(uv.min.x, uv.max.x, amount);
            break;
        case FillMethod::Vertical:
            shown.max.y = glm::mix(rect.min.y, rect.max.y, amount);
            shownUv.max.y = glm::mix(uv.min.y, uv.max.y, amount);
            break;
        case FillMethod::Radial:
            appendRadial(out, style, rect, uv, amount);
            return;
        case FillMethod::None:
            break;
    }
    out.push_back(rectQuad(style, shown, shownUv));
}

void appendRoundedRect(std::vector<UiQuad>& out, const UiQuad& style, const ScreenRect& rect,
                       float radius, UiTextureId disc) {
    const glm::vec2 size = rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Limited to half the shorter side so that opposite corners cannot overlap; a 100 by 40 rect
    // gets at most 20.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(size.x, size.y));
    UiQuad rounded = style;
    rounded.texture = disc;
    // Three columns and rows: the corners take the disc's quarters, the rest its solid middle.
    const std::array<float, 4> xs{rect.min.x, rect.min.x + radius, rect.max.x - radius, rect.max.x};
    const std::array<float, 4> ys{rect.min.y, rect.min.y + radius, rect.max.y - radius, rect.max.y};
    // The middle column and row have the same uv at both ends, so they stretch the disc's centre
    // line instead of its curve.
    constexpr std::array<float, 4> uvs{0.0f, 0.5f, 0.5f, 1.0f};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const ScreenRect piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            // Radius 0 leaves only the centre piece. A radius of 20 on 100 by 40 leaves the middle
            // row without height, so six pieces remain.
            if (piece.size().x <= 0.0f || piece.size().y <= 0.0f) continue;
            out.push_back(rectQuad(rounded, piece,
                                   {{uvs[column], uvs[row]}, {uvs[column + 1], uvs[row + 1]}}));
        }
    }
}

}  // namespace busway
