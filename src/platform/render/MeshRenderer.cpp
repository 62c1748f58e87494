/*
 * Ties each scene field name to the member it fills, so scene data can set the component's public
 * values.
 */
#include "platform/render/MeshRenderer.h"

namespace busway {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh);
    d.field("material", &MeshRenderer::material);
    d.field("color", &MeshRenderer::color);
    d.field("castShadows", &MeshRenderer::castShadows);
    d.field("layer", &MeshRenderer::layer);
}

}  // namespace busway
