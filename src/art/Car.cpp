#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "art/ArtParts.h"
#include "art/Decals.h"
#include "art/Palette.h"
#include "platform/render/mesh/Extrude.h"
#include "platform/render/mesh/FarMeshes.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

// A compact hatchback, 4.2 m long, 1.8 m wide, 1.5 m high, standing on the ground with its
// wheels (not part of the mesh) at z = +-1.3, x = +-0.78, radius 0.32. The body is light grey
// so a tint or a paint material gives each car its colour; glass and lights stay dark/bright.
constexpr float kHalfLength = 2.1f, kHalfWidth = 0.9f;
constexpr float kSill = 0.28f, kBelt = 0.86f, kRoof = 1.5f;
constexpr float kWheelRadius = 0.32f, kAxle = 1.3f;
constexpr glm::vec3 kBody{0.9f, 0.9f, 0.9f};
// Beyond this the bumpers' bevels are under a pixel and the arches' curves stray by under one:
// far cars have plain bumpers and arches of fewer points.
constexpr float kCarFarFrom = 30.0f;

std::vector<glm::vec2> lowerProfile(Detail detail) {
    const int archPoints = detail == Detail::Near ? 7 : 4;
    std::vector<glm::vec2> points{{-kHalfLength, kSill + 0.1f}, {-kHalfLength + 0.12f, kSill}};
    const float r = kWheelRadius + 0.06f;
    const float below = std::asin((kSill - kWheelRadius) / r);
    for (float z : {-kAxle, kAxle})
        for (int i = 0; i < archPoints; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(archPoints - 1);
            const float angle = glm::pi<float>() - below - t * (glm::pi<float>() - 2.0f * below);
            points.push_back({z + r * std::cos(angle), kWheelRadius + r * std::sin(angle)});
        }
    points.insert(points.end(), {{kHalfLength - 0.15f, kSill},
                                 {kHalfLength, kSill + 0.15f},
                                 {kHalfLength - 0.1f, kBelt - 0.05f},
                                 {kHalfLength - 0.7f, kBelt},
                                 {-kHalfLength + 0.05f, kBelt}});
    return points;
}

// The glasshouse: windscreen from a to b, roof, rear window from c to d.
const glm::vec2 kScreenFoot{0.85f, kBelt}, kScreenTop{-0.05f, kRoof};
const glm::vec2 kRearTop{-1.6f, kRoof}, kRearFoot{-2.0f, kBelt};
constexpr float kCabinHalfWidth = 0.76f;

MeshData makeCar(Detail detail) {
    MeshBuilder b;
    b.setColor(kBody);
    appendExtrusion(b, lowerProfile(detail), ExtrudeAxis::X, -kHalfWidth, kHalfWidth);
    const std::vector<glm::vec2> cabin = {kRearFoot, kScreenFoot, kScreenTop, kRearTop};
    appendExtrusion(b, cabin, ExtrudeAxis::X, -kCabinHalfWidth, kCabinHalfWidth);

    const float lift = 0.008f, w = kCabinHalfWidth - 0.06f;
    b.setColor(palette::kGlass);
    paintOnProfileEdge(b, kScreenFoot, kScreenTop, {1, 1}, -w, w, kBelt + 0.04f, kRoof - 0.05f,
                       lift);
    paintOnProfileEdge(b, kRearFoot, kRearTop, {-1, 1}, -w, w, kBelt + 0.06f, kRoof - 0.05f, lift);
    // Side glass: front and rear panes, following the pillars' lean.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kCabinHalfWidth + lift);
        const float low = kBelt + 0.05f, high = kRoof - 0.06f;
        const auto screenZ = [](float y) {
            return kScreenFoot.x + (kScreenTop.x - kScreenFoot.x) * (y - kBelt) / (kRoof - kBelt);
        };
        const auto rearZ = [](float y) {
            return kRearFoot.x + (kRearTop.x - kRearFoot.x) * (y - kBelt) / (kRoof - kBelt);
        };
        const glm::vec3 out(side, 0.0f, 0.0f);
        b.addQuadFacing({x, low, -0.2f}, {x, low, screenZ(low) - 0.1f},
                        {x, high, screenZ(high) - 0.1f}, {x, high, -0.2f}, out);
        b.addQuadFacing({x, low, rearZ(low) + 0.1f}, {x, low, -0.32f}, {x, high, -0.32f},
                        {x, high, rearZ(high) + 0.1f}, out);
    }
    // Lamps sit on the nose and tail panels, which lean a little.
    const glm::vec2 noseFoot{kHalfLength, kSill + 0.15f},
        noseTop{kHalfLength - 0.1f, kBelt - 0.05f};
    const glm::vec2 tailFoot{-kHalfLength, kSill + 0.1f}, tailTop{-kHalfLength + 0.05f, kBelt};
    for (float side : {-1.0f, 1.0f}) {
        // x ranges mirrored to this side
        const auto span = [side](float inner, float outer) {
            return glm::vec2(std::min(side * inner, side * outer),
                             std::max(side * inner, side * outer));
        };
        const glm::vec2 head = span(0.42f, 0.8f), tail = span(0.5f, 0.82f);
        b.setColor(palette::kHeadlight);
        paintOnProfileEdge(b, noseFoot, noseTop, {1, 0}, head.x, head.y, 0.56f, 0.68f, lift);
        b.setColor(palette::kRearLight);
        paintOnProfileEdge(b, tailFoot, tailTop, {-1, 0}, tail.x, tail.y, 0.62f, 0.8f, lift);
    }
    b.setColor(palette::kTrim);
    const glm::vec3 bumper(2.0f * kHalfWidth - 0.04f, 0.18f, 0.12f);
    for (float end : {-1.0f, 1.0f})
        b.appendAt(detail == Detail::Near ? makeBevelBox(bumper, 0.04f) : makeBox(bumper),
                   {0.0f, kSill + 0.1f, end * (kHalfLength - 0.04f)});
    // A dark floor pan inside the arches.
    b.setColor(palette::kUnderside);
    b.appendAt(makeBox({1.24f, 0.46f, 2.0f * kHalfLength - 0.4f}), {0.0f, kSill + 0.23f, 0.0f});
    return std::move(b).build();
}

}  // namespace

void registerCar(AssetRegistry& registry) {
    registry.addProceduralMesh("mesh/car", makeCar(Detail::Near));
    addFarMesh(registry, "mesh/car", makeCar(Detail::Far), kCarFarFrom);
}

}  // namespace busway::art
