#include "platform/render/mesh/RegisterPrimitiveMeshes.h"

#include "platform/core/AssetRegistry.h"
#include "platform/render/mesh/FarMeshes.h"
#include "platform/render/mesh/Primitives.h"

namespace busway {
namespace {

// Where the far versions of the unit primitives stand in: half as many facets stray from the
// round outline by under a pixel of a 720-line view, and an 8 cm bevel is a pixel wide.
constexpr float kRoundFarFrom = 10.0f;
constexpr float kBevelFarFrom = 50.0f;

}  // namespace

void registerPrimitiveMeshes() {
    AssetRegistry& registry = AssetRegistry::global();
    registry.addProceduralMesh("mesh/bevel_box", makeBevelBox(glm::vec3(1.0f), 0.08f));
    addFarMesh(registry, "mesh/bevel_box", makeBox(glm::vec3(1.0f)), kBevelFarFrom);
    registry.addProceduralMesh("mesh/cylinder", makeCylinder(0.5f, 1.0f));
    addFarMesh(registry, "mesh/cylinder", makeCylinder(0.5f, 1.0f, 12), kRoundFarFrom);
    registry.addProceduralMesh("mesh/cone", makeCone(0.5f, 1.0f));
    registry.addProceduralMesh("mesh/sphere", makeSphere(0.5f));
    addFarMesh(registry, "mesh/sphere", makeSphere(0.5f, 12, 6), kRoundFarFrom);
    // One quad: its light and shadow lookups are linear over it, so more would add nothing.
    registry.addProceduralMesh("mesh/plane", makePlane(glm::vec2(1.0f)));
    registry.addProceduralMesh("mesh/capsule", makeCapsule(0.5f, 2.0f));
}

}  // namespace busway
