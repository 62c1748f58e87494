#include <algorithm>
#include <vector>

#include "art/ArtParts.h"
#include "art/Palette.h"
#include "platform/render/mesh/Extrude.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

// The cut-and-cover tunnel over a town avenue, centred on the origin with the road along Z: its
// bore is 13 m wide (the road and both pavements) and 6 m high, 44 m long, open at z = +-22.
constexpr float kHalfBore = 6.5f;
constexpr float kBoreHeight = 6.0f;
constexpr float kHalfLength = 22.0f;
constexpr float kWall = 1.0f;
constexpr float kRoof = 1.0f;

constexpr glm::vec3 kConcrete{0.72f, 0.71f, 0.68f};
constexpr glm::vec3 kPortalConcrete{0.62f, 0.61f, 0.58f};
constexpr glm::vec3 kTiles{0.88f, 0.88f, 0.84f};
constexpr glm::vec3 kHazardYellow{0.98f, 0.78f, 0.1f};
constexpr glm::vec3 kHazardBlack{0.12f, 0.12f, 0.13f};

// The cross-section of the grassed bank over the roof: a flat top from the west parapet to past
// the east wall, then a slope down to the ground 20 m east of the road's middle.
std::vector<glm::vec2> bankProfile() {
    const float top = kBoreHeight + kRoof + 1.2f;
    const float east = kHalfBore + kWall;
    return {{-east, kBoreHeight + kRoof},
            {east, kBoreHeight + kRoof},
            {east, 0.0f},
            {20.0f, 0.0f},
            {9.0f, top},
            {-east, top}};
}

// One portal at z = end (+-1): a headwall over the opening and a pier each side, a band of
// yellow and black stripes along the top of the opening so it reads from down the road.
void addPortal(MeshBuilder& b, float end) {
    const float depth = 0.6f, outer = 9.0f, top = 8.6f;
    const float z = end * (kHalfLength + depth * 0.5f);
    b.setColor(kPortalConcrete);
    b.appendAt(makeBox({outer * 2.0f, top - kBoreHeight, depth}),
               {0.0f, (kBoreHeight + top) * 0.5f, z});
    for (float side : {-1.0f, 1.0f})
        b.appendAt(makeBox({outer - kHalfBore, kBoreHeight, depth}),
                   {side * (kHalfBore + outer) * 0.5f, kBoreHeight * 0.5f, z});
    // The wing wall: the bank's end faced in concrete, just inside the headwall's face.
    const float wing = 0.5f;
    const float near = end * kHalfLength, far = end * (kHalfLength + wing);
    appendExtrusion(b, bankProfile(), ExtrudeAxis::Z, std::min(near, far), std::max(near, far));
    const int stripes = 13;
    const float width = kHalfBore * 2.0f / stripes;
    const float face = end * (kHalfLength + depth + 0.01f);
    for (int i = 0; i < stripes; ++i) {
        const float x = -kHalfBore + (static_cast<float>(i) + 0.5f) * width;
        b.setColor(i % 2 == 0 ? kHazardYellow : kHazardBlack);
        b.addRect({x, kBoreHeight + 0.3f, face}, {width * 0.5f, 0.0f, 0.0f}, {0.0f, 0.3f, 0.0f},
                  {0.0f, 0.0f, end});
    }
}

// The walls, the roof slab and the two portals; tiled lower walls inside, with a kerb-high
// skirting, so the bore does not read as a plain box.
MeshData makeTunnelShell() {
    MeshBuilder b;
    const float length = kHalfLength * 2.0f;
    b.setColor(kConcrete);
    b.appendAt(makeBox({(kHalfBore + kWall) * 2.0f, kRoof, length}),
               {0.0f, kBoreHeight + kRoof * 0.5f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        b.setColor(kConcrete);
        b.appendAt(makeBox({kWall, kBoreHeight, length}),
                   {side * (kHalfBore + kWall * 0.5f), kBoreHeight * 0.5f, 0.0f});
        b.setColor(kTiles);
        b.appendAt(makeBox({0.02f, 2.4f, length}), {side * (kHalfBore - 0.01f), 1.4f, 0.0f});
        b.setColor(palette::kTrim);
        b.appendAt(makeBox({0.02f, 0.3f, length}), {side * (kHalfBore - 0.02f), 0.3f, 0.0f});
    }
    addPortal(b, 1.0f);
    addPortal(b, -1.0f);
    return std::move(b).build();
}

// The bank, white, so the grass material paints it like the ground around it.
MeshData makeTunnelBank() {
    MeshBuilder b;
    appendExtrusion(b, bankProfile(), ExtrudeAxis::Z, -kHalfLength, kHalfLength);
    return std::move(b).build();
}

// The lamps along the bore's ceiling, a strip every 5 m down each side: drawn with the glow
// material, so the tunnel is lit without a light of its own.
MeshData makeTunnelLights() {
    MeshBuilder b;
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    for (float side : {-1.0f, 1.0f})
        for (float z = -kHalfLength + 2.5f; z < kHalfLength; z += 5.0f)
            b.addRect({side * (kHalfBore - 1.5f), kBoreHeight - 0.01f, z}, {0.25f, 0.0f, 0.0f},
                      {0.0f, 0.0f, 1.2f}, down);
    return std::move(b).build();
}

}  // namespace

void registerTunnel(AssetRegistry& registry) {
    registry.addProceduralMesh("mesh/tunnel_shell", makeTunnelShell());
    registry.addProceduralMesh("mesh/tunnel_bank", makeTunnelBank());
    registry.addProceduralMesh("mesh/tunnel_lights", makeTunnelLights());
}

}  // namespace busway::art
