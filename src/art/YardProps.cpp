#include <glm/glm.hpp>

#include "art/ArtParts.h"
#include "art/Palette.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {
namespace {

constexpr glm::vec3 kPlank{0.72f, 0.52f, 0.3f};
constexpr glm::vec3 kBatten{0.55f, 0.37f, 0.2f};
constexpr glm::vec3 kStencil{0.2f, 0.14f, 0.09f};
constexpr glm::vec3 kBufferRed{0.82f, 0.14f, 0.1f};
constexpr glm::vec3 kSteel{0.3f, 0.32f, 0.35f};

// A 0.9 m wooden crate centred on the origin: plank faces, a batten frame round every edge and
// a cross brace on the two sides the bus meets first, so a tumbling crate reads as one.
MeshData makeCrate() {
    constexpr float size = 0.9f;
    constexpr float half = size * 0.5f;
    constexpr float batten = 0.09f;
    MeshBuilder b;
    b.setColor(kPlank);
    b.append(makeBox(glm::vec3(size - 0.02f)));
    b.setColor(kBatten);
    const float edge = half - batten * 0.5f + 0.01f;
    for (float u : {-edge, edge})
        for (float v : {-edge, edge}) {
            b.appendAt(makeBox({size + 0.02f, batten, batten}), {0.0f, u, v});
            b.appendAt(makeBox({batten, size + 0.02f, batten}), {u, 0.0f, v});
            b.appendAt(makeBox({batten, batten, size + 0.02f}), {u, v, 0.0f});
        }
    // A stencilled band across the front and back faces.
    b.setColor(kStencil);
    for (float z : {-half - 0.006f, half + 0.006f})
        b.appendAt(makeBox({size * 0.5f, 0.12f, 0.01f}), {0.0f, 0.1f, z});
    return std::move(b).build();
}

// The buffer stop that ends a yard bay, 2.8 m wide along X, its face towards -Z: a red beam with
// a white and black warning band on two steel posts braced back to a sleeper.
MeshData makeBufferStop() {
    MeshBuilder b;
    b.setColor(kSteel);
    for (float x : {-1.0f, 1.0f}) {
        b.appendAt(makeBox({0.25f, 1.3f, 0.25f}), {x, 0.65f, 0.2f});
        b.appendAt(makeBox({0.2f, 0.2f, 1.4f}), {x, 0.45f, 0.7f});
    }
    b.appendAt(makeBox({2.8f, 0.2f, 1.6f}), {0.0f, 0.1f, 0.6f});
    b.setColor(kBufferRed);
    b.appendAt(makeBevelBox({2.8f, 0.55f, 0.35f}, 0.05f), {0.0f, 0.95f, 0.0f});
    const int stripes = 7;
    for (int i = 0; i < stripes; ++i) {
        const float x = -1.2f + static_cast<float>(i) * 2.4f / (stripes - 1);
        b.setColor(i % 2 == 0 ? palette::kWhite : palette::kTrim);
        b.appendAt(makeBox({2.4f / stripes, 0.22f, 0.02f}), {x, 0.95f, -0.185f});
    }
    return std::move(b).build();
}

}  // namespace

void registerYardProps(AssetRegistry& registry) {
    registry.addProceduralMesh("mesh/crate", makeCrate());
    registry.addProceduralMesh("mesh/buffer_stop", makeBufferStop());
}

}  // namespace busway::art
