#include <cstddef>
#include <vector>

#include "art/ArtParts.h"
#include "art/Facade.h"
#include "art/Palette.h"
#include "platform/render/mesh/Extrude.h"
#include "platform/render/mesh/FarMeshes.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

// Walls are pale so a textured material (brick, plaster) or a tint varies the street; frames,
// glass, doors and roofs carry their own colours. All stand on y = 0, centred, fronts at +Z.
constexpr glm::vec3 kWall{0.96f, 0.91f, 0.8f};
constexpr glm::vec3 kFrame{0.97f, 0.97f, 0.95f};
constexpr glm::vec3 kWindowGlass{0.24f, 0.34f, 0.46f};
constexpr glm::vec3 kDoor{0.45f, 0.26f, 0.15f};
constexpr glm::vec3 kRoofTiles{0.74f, 0.32f, 0.2f};
constexpr glm::vec3 kChimney{0.62f, 0.32f, 0.24f};

// Where the far versions stand in: window frames (8 cm) are under a pixel of a 720-line view
// from there. The office's dark frames on pale concrete still darken its windows until they
// are well under one (and its mullions, 12 cm), so its far version waits longer.
constexpr float kHouseFarFrom = 60.0f;
constexpr float kShopFarFrom = 60.0f;
constexpr float kOfficeFarFrom = 120.0f;

// A two-storey house 8 x 6 x 8 with a pitched roof whose ridge runs along X.
MeshData makeHouse(Detail detail) {
    const bool near = detail == Detail::Near;
    MeshBuilder b;
    b.setColor(kWall);
    const std::vector<glm::vec2> gable = {{-4, 0}, {4, 0}, {4, 3.8f}, {0, 5.7f}, {-4, 3.8f}};
    appendExtrusion(b, gable, ExtrudeAxis::X, -4.0f, 4.0f);
    b.setColor(kRoofTiles);
    const std::vector<glm::vec2> roof = {{-4.3f, 3.58f}, {0, 5.8f},  {4.3f, 3.58f},
                                         {4.3f, 3.76f},  {0, 5.98f}, {-4.3f, 3.76f}};
    appendExtrusion(b, roof, ExtrudeAxis::X, -4.2f, 4.2f);
    b.setColor(kChimney);
    b.appendAt(makeBox({0.5f, 1.2f, 0.5f}), {2.2f, 5.3f, -1.5f});

    const auto walls = boxFacades({4.0f, 4.0f}, near);
    const Facade& front = walls[0];
    if (near) {
        b.setColor(kFrame);
        front.rect(b, -0.6f, 0.6f, 0.0f, 2.2f, 0.012f);
    }
    b.setColor(kDoor);
    front.rect(b, -0.5f, 0.5f, 0.0f, 2.1f, 0.024f);
    b.setColor(palette::kTrim);
    b.appendAt(makeBox({1.4f, 0.15f, 0.5f}), {0.0f, 0.075f, 4.05f});
    for (const Facade& wall : walls) {
        const bool isFront = &wall == &front;
        for (float u : {-2.3f, 2.3f})
            wall.window(b, u, 1.45f, 1.2f, 1.1f, kFrame, kWindowGlass);
        for (float u : {-2.3f, 0.0f, 2.3f}) {
            // The gable walls' upper windows go in the middle only, under the ridge.
            const bool gableWall = wall.out.x != 0.0f;
            if (gableWall && u != 0.0f) continue;
            wall.window(b, u, 2.95f, 1.0f, 0.9f, kFrame, kWindowGlass);
        }
        if (!isFront && wall.out.z != 0.0f)
            wall.window(b, 0.0f, 1.45f, 0.8f, 1.1f, kFrame, kWindowGlass);
    }
    return std::move(b).build();
}

// The awning leans out 1 m from the wall over the shop's window and door, in stripes across
// the faces that show; the edge against the wall shows nowhere. Seen from afar its lip and
// underside are under a pixel and take one colour.
void appendAwning(MeshBuilder& b, Detail detail) {
    // The side profile (z, y), from the wall's top edge out and round; clockwise.
    const std::vector<glm::vec2> profile = {{4.0f, 3.25f},  {5.0f, 2.85f},  {5.0f, 2.55f},
                                            {4.94f, 2.55f}, {4.94f, 2.77f}, {4.0f, 3.15f}};
    constexpr int kStripes = 10;
    constexpr std::size_t kStripedFar = 2;  // the top and the front
    const glm::vec3 red(0.85f, 0.18f, 0.16f);
    const float left = -4.7f, width = 9.4f / kStripes;
    const std::size_t shown = profile.size() - 1;  // every edge but the one on the wall
    for (std::size_t e = 0; e < shown; ++e) {
        const glm::vec2 p = profile[e], q = profile[e + 1];
        const glm::vec3 outward(0.0f, q.x - p.x, p.y - q.y);  // the clockwise edge's left
        const bool striped = detail == Detail::Near || e < kStripedFar;
        const int pieces = striped ? kStripes : 1;
        const float pieceWidth = striped ? width : width * kStripes;
        for (int i = 0; i < pieces; ++i) {
            b.setColor(i % 2 == 0 ? red : kFrame);
            const float x0 = left + static_cast<float>(i) * pieceWidth, x1 = x0 + pieceWidth;
            b.addQuadFacing({x0, p.y, p.x}, {x1, p.y, p.x}, {x1, q.y, q.x}, {x0, q.y, q.x},
                            outward);
        }
    }
    // The end caps take the colour of the stripe at each end.
    const std::vector<std::uint32_t> cap = triangulateOutline(profile);
    for (const float x : {left, -left}) {
        b.setColor(x < 0.0f ? red : kFrame);
        for (std::size_t t = 0; t < cap.size(); t += 3) {
            const auto at = [&](std::size_t k) {
                const glm::vec2 v = profile[cap[t + k]];
                return glm::vec3(x, v.y, v.x);
            };
            b.addTriangleFacing(at(0), at(1), at(2), {x, 0.0f, 0.0f});
        }
    }
}

// A single-storey shop 10 x 5 x 8: a wide window, a door, a sign and a striped awning.
MeshData makeShop(Detail detail) {
    const bool near = detail == Detail::Near;
    MeshBuilder b;
    b.setColor(kWall);
    b.appendAt(makeBox({10.0f, 4.6f, 8.0f}), {0.0f, 2.3f, 0.0f});
    b.setColor(glm::vec3(0.55f, 0.52f, 0.5f));
    b.appendAt(makeBox({10.0f, 0.4f, 8.0f}), {0.0f, 4.8f, 0.0f});

    const auto walls = boxFacades({5.0f, 4.0f}, near);
    const Facade& front = walls[0];
    front.window(b, -1.3f, 1.6f, 6.4f, 2.4f, palette::kTrim, palette::kGlassLight);
    if (near) {
        b.setColor(palette::kTrim);
        front.rect(b, 2.4f, 3.8f, 0.0f, 2.6f, 0.012f);
    }
    b.setColor(palette::kGlassLight);
    front.rect(b, 2.5f, 3.7f, 0.0f, 2.5f, 0.024f);
    // The sign: a coloured board with a row of white "letters".
    b.setColor(glm::vec3(0.1f, 0.45f, 0.35f));
    front.rect(b, -4.6f, 4.6f, 3.55f, 4.4f, 0.012f);
    b.setColor(kFrame);
    for (int i = 0; i < 8; ++i) {
        const float u = -3.4f + static_cast<float>(i) * 0.9f;
        front.rect(b, u, u + 0.6f, 3.75f, 4.2f, 0.024f);
    }
    for (int i = 1; i < 4; ++i)
        for (float u : {-2.5f, 0.0f, 2.5f})
            walls[static_cast<std::size_t>(i)].window(b, u, 2.0f, 1.4f, 1.4f, kFrame, kWindowGlass);
    appendAwning(b, detail);
    return std::move(b).build();
}

// A six-storey office block 12 x 18 x 12: a glazed lobby, a grid of windows and a plant room.
MeshData makeOffice(Detail detail) {
    const bool near = detail == Detail::Near;
    MeshBuilder b;
    const glm::vec3 concrete(0.8f, 0.81f, 0.83f);
    b.setColor(concrete);
    b.appendAt(makeBox({12.0f, 16.6f, 12.0f}), {0.0f, 8.3f, 0.0f});
    b.setColor(concrete * 0.85f);
    b.appendAt(makeBox({12.2f, 0.4f, 12.2f}), {0.0f, 16.8f, 0.0f});
    b.appendAt(makeBox({4.0f, 1.2f, 3.0f}), {1.5f, 17.4f, -2.0f});

    const glm::vec3 glass(0.3f, 0.45f, 0.62f);
    for (const Facade& wall : boxFacades({6.0f, 6.0f}, near)) {
        b.setColor(glass);
        wall.rect(b, -5.4f, 5.4f, 0.3f, 3.5f, 0.012f);
        b.setColor(palette::kTrim);
        if (near)
            for (float u : {-3.6f, -1.8f, 1.8f, 3.6f})
                wall.rect(b, u - 0.06f, u + 0.06f, 0.3f, 3.5f, 0.024f);
        for (int floor = 0; floor < 4; ++floor) {
            const float y = 5.2f + static_cast<float>(floor) * 3.05f;
            for (float u : {-4.5f, -1.5f, 1.5f, 4.5f})
                wall.window(b, u, y, 2.3f, 1.9f, palette::kTrim, glass);
        }
    }
    // The entrance: a dark double door in the front lobby.
    b.setColor(palette::kTrim);
    boxFacades({6.0f, 6.0f})[0].rect(b, -0.9f, 0.9f, 0.0f, 2.6f, 0.036f);
    return std::move(b).build();
}

}  // namespace

void registerBuildings(AssetRegistry& registry) {
    registry.addProceduralMesh("mesh/house", makeHouse(Detail::Near));
    addFarMesh(registry, "mesh/house", makeHouse(Detail::Far), kHouseFarFrom);
    registry.addProceduralMesh("mesh/shop", makeShop(Detail::Near));
    addFarMesh(registry, "mesh/shop", makeShop(Detail::Far), kShopFarFrom);
    registry.addProceduralMesh("mesh/office", makeOffice(Detail::Near));
    addFarMesh(registry, "mesh/office", makeOffice(Detail::Far), kOfficeFarFrom);
}

}  // namespace busway::art
