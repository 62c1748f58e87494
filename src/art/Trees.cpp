#include "art/ArtParts.h"
#include "platform/render/mesh/MeshBuilder.h"
#include "platform/render/mesh/Primitives.h"

namespace busway::art {

// A street tree about 5 m tall: a tapering trunk and a crown of two faceted blobs, standing on
// y = 0. Faceting keeps it cheap (under 300 vertices) and catches the light in patches.
void registerTrees(AssetRegistry& registry) {
    MeshBuilder b;
    b.setColor(glm::vec3(0.45f, 0.31f, 0.2f));
    b.append(makeFrustum(0.2f, 0.12f, 2.8f, 6, false, Shading::Flat));
    b.setColor(glm::vec3(0.3f, 0.6f, 0.24f));
    b.appendAt(makeSphere(1.0f, 7, 4, Shading::Flat), {0.0f, 3.5f, 0.0f}, {1.6f, 1.3f, 1.6f});
    b.setColor(glm::vec3(0.38f, 0.68f, 0.28f));
    b.appendAt(makeSphere(1.0f, 7, 4, Shading::Flat), {0.35f, 4.35f, -0.25f}, glm::vec3(0.85f));
    registry.addProceduralMesh("mesh/tree", std::move(b).build());
}

}  // namespace busway::art
