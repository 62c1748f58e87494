#include <vector>

#include "art/ArtParts.h"
#include "platform/render/mesh/Extrude.h"
#include "platform/render/mesh/FarMeshes.h"
#include "platform/render/mesh/MeshBuilder.h"

namespace busway::art {
namespace {

constexpr float kTile = 10.0f;
constexpr float kSkirt = 0.1f;   // the tile's edges reach down, so no gap shows at a kerb
constexpr float kPaint = 0.01f;  // painted markings stand this far above the ground
// Beyond this the skirt is under a pixel deep and seen edge on: far tiles are their top alone.
constexpr float kTileFarFrom = 50.0f;

// A 10 m road tile with its top on y = 0; its uvs cover the tile once, so the material's
// texture carries the markings.
MeshData makeTile(Detail detail) {
    MeshBuilder b;
    const float h = kTile * 0.5f;
    const glm::vec3 up(0, 1, 0);
    const auto corner = [&](float x, float z) {
        return b.addVertex({x, 0.0f, z}, up, {(x + h) / kTile, (z + h) / kTile});
    };
    const std::uint32_t a = corner(-h, -h), c = corner(h, -h), d = corner(h, h), e = corner(-h, h);
    b.addTriangleFacing(a, c, d, up);
    b.addTriangleFacing(a, d, e, up);
    if (detail == Detail::Far) return std::move(b).build();
    b.setColor(glm::vec3(0.55f));
    const glm::vec2 corners[] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = corners[i], q = corners[(i + 1) % 4];
        const glm::vec2 mid = (p + q) * 0.5f;
        b.addQuadFacing({p.x, 0.0f, p.y}, {q.x, 0.0f, q.y}, {q.x, -kSkirt, q.y},
                        {p.x, -kSkirt, p.y}, {mid.x, 0.0f, mid.y});
    }
    return std::move(b).build();
}

// A marker arrow 1 m tall pointing down, its tip on the origin: two crossed fins, so it reads
// from any side. White, so the marker material gives its colour.
MeshData makeArrow() {
    const std::vector<glm::vec2> outline = {{0.0f, 0.0f},   {0.38f, 0.45f}, {0.14f, 0.45f},
                                            {0.14f, 1.0f},  {-0.14f, 1.0f}, {-0.14f, 0.45f},
                                            {-0.38f, 0.45f}};
    MeshBuilder b;
    appendExtrusion(b, outline, ExtrudeAxis::Z, -0.06f, 0.06f);
    std::vector<glm::vec2> turned;
    turned.reserve(outline.size());
    for (const glm::vec2& p : outline)
        turned.push_back({-p.x, p.y});
    // The second fin: the same outline swept along X, so it lies in the YZ plane.
    appendExtrusion(b, turned, ExtrudeAxis::X, -0.06f, 0.06f);
    return std::move(b).build();
}

// A flat chevron 1 m across pointing along +Z, its base on y = 0, for the way-markers at turns:
// laid on the road it reads as a painted arrow, stood up it makes a chevron board. White, so the
// marker material gives its colour.
MeshData makeChevron() {
    const std::vector<glm::vec2> outline = {{0.0f, 0.5f}, {0.5f, 0.0f},   {0.5f, -0.3f},
                                            {0.0f, 0.2f}, {-0.5f, -0.3f}, {-0.5f, 0.0f}};
    MeshBuilder b;
    appendExtrusion(b, outline, ExtrudeAxis::Y, 0.0f, 0.08f);
    return std::move(b).build();
}

// Block letters, three columns by five rows each, the top row first.
constexpr const char* kBus[3][5] = {
    {"##.", "#.#", "##.", "#.#", "##."},
    {"#.#", "#.#", "#.#", "#.#", "###"},
    {"###", "#..", "###", "..#", "###"},
};

// The outline of a bus bay, 1 x 1 in XZ (scaled to the bay), a stripe across its front end
// and "BUS" painted behind it, read by a driver heading along +Z.
MeshData makeBayMarking() {
    MeshBuilder b;
    b.setColor(glm::vec3(1.0f, 0.95f, 0.6f));
    const glm::vec3 up(0, 1, 0);
    const auto paint = [&](float x0, float x1, float z0, float z1) {
        b.addRect({(x0 + x1) * 0.5f, kPaint, (z0 + z1) * 0.5f}, {(x1 - x0) * 0.5f, 0, 0},
                  {0, 0, (z1 - z0) * 0.5f}, up);
    };
    // Bays are three to five times longer than wide, so lines across them are drawn thinner
    // than lines along them to come out alike once scaled.
    const float side = 0.04f, end = 0.012f, h = 0.5f;
    paint(-h, h, -h, -h + end);
    paint(-h, h, h - end, h);
    paint(-h, -h + side, -h + end, h - end);
    paint(h - side, h, -h + end, h - end);
    paint(-h + side, h - side, 0.3f, 0.3f + end);
    // Letters 0.1 wide and 0.12 tall in bay units; the bay is long, so they stretch along it
    // the way road lettering does.
    const float cell = 0.1f / 3.0f, row = 0.12f / 5.0f, top = 0.24f;
    for (int letter = 0; letter < 3; ++letter) {
        const float left = -0.2f + static_cast<float>(letter) * 0.15f;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c) {
                if (kBus[letter][r][c] != '#') continue;
                const float x0 = left + static_cast<float>(c) * cell;
                const float z1 = top - static_cast<float>(r) * row;
                paint(x0, x0 + cell, z1 - row, z1);
            }
    }
    return std::move(b).build();
}

}  // namespace

void registerRoads(AssetRegistry& registry) {
    // Same geometry; the straight and junction materials' textures tell them apart.
    const MeshData tile = makeTile(Detail::Near);
    const MeshData farTile = makeTile(Detail::Far);
    for (const char* name : {"mesh/road_straight", "mesh/road_junction"}) {
        registry.addProceduralMesh(name, tile);
        addFarMesh(registry, name, farTile, kTileFarFrom);
    }
    registry.addProceduralMesh("mesh/arrow", makeArrow());
    registry.addProceduralMesh("mesh/chevron", makeChevron());
    registry.addProceduralMesh("mesh/bay_marking", makeBayMarking());
}

}  // namespace busway::art
