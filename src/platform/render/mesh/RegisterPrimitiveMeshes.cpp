#include "platform/render/mesh/RegisterPrimitiveMeshes.h"

#include "platform/core/AssetRegistry.h"
#include "platform/render/mesh/Primitives.h"

namespace busway {

void registerPrimitiveMeshes() {
    AssetRegistry& registry = AssetRegistry::global();
    registry.addProceduralMesh("mesh/bevel_box", makeBevelBox(glm::vec3(1.0f), 0.08f));
    registry.addProceduralMesh("mesh/cylinder", makeCylinder(0.5f, 1.0f));
    registry.addProceduralMesh("mesh/cone", makeCone(0.5f, 1.0f));
    registry.addProceduralMesh("mesh/sphere", makeSphere(0.5f));
    registry.addProceduralMesh("mesh/plane", makePlane(glm::vec2(1.0f), 4));
    registry.addProceduralMesh("mesh/capsule", makeCapsule(0.5f, 2.0f));
}

}  // namespace busway
