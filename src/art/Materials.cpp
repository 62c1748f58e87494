#include "art/ArtParts.h"

namespace busway::art {
namespace {

struct MaterialEntry {
    const char* name;
    glm::vec3 colour;
    const char* texture;
    float uvScale;  // repeats per metre of the mesh's uvs
    float emission;
    // Ground-like pieces are scaled far beyond their mesh: the texture repeats over the world
    // every this many metres instead; 0 keeps the mesh's own uvs.
    float worldUvMetres = 0.0f;
};

// Textured materials are white so the texture shows its own colours; models paint themselves
// with vertex colours and are drawn with "material/plain".
constexpr MaterialEntry kMaterials[] = {
    {"material/asphalt", {1.0f, 1.0f, 1.0f}, "texture/asphalt", 0.25f, 0.0f, 4.0f},
    {"material/road", {1.0f, 1.0f, 1.0f}, "texture/road", 1.0f, 0.0f},
    {"material/junction", {1.0f, 1.0f, 1.0f}, "texture/junction", 1.0f, 0.0f},
    {"material/pavement", {1.0f, 1.0f, 1.0f}, "texture/paving", 0.5f, 0.0f, 2.0f},
    {"material/kerb", {0.95f, 0.95f, 0.93f}, "texture/concrete", 1.0f, 0.0f, 1.0f},
    {"material/grass", {1.0f, 1.0f, 1.0f}, "texture/grass", 0.25f, 0.0f, 4.0f},
    {"material/brick", {1.0f, 1.0f, 1.0f}, "texture/brick", 0.5f, 0.0f},
    {"material/plaster", {1.0f, 1.0f, 1.0f}, "texture/plaster", 0.25f, 0.0f},
    {"material/roof", {1.0f, 1.0f, 1.0f}, "texture/roof", 0.5f, 0.0f},
    {"material/glass", {0.32f, 0.42f, 0.52f}, "", 1.0f, 0.15f},
    {"material/bay", {1.0f, 0.82f, 0.1f}, "", 1.0f, 0.6f},
    {"material/marker", {1.0f, 0.72f, 0.08f}, "", 1.0f, 0.8f},
    {"material/glow", {1.0f, 1.0f, 1.0f}, "", 1.0f, 0.8f},  // tinted by its renderer
    {"material/paint_red", {0.85f, 0.16f, 0.14f}, "", 1.0f, 0.0f},
    {"material/paint_blue", {0.16f, 0.36f, 0.8f}, "", 1.0f, 0.0f},
    {"material/paint_yellow", {0.98f, 0.8f, 0.12f}, "", 1.0f, 0.0f},
    {"material/paint_white", {0.95f, 0.95f, 0.95f}, "", 1.0f, 0.0f},
    {"material/paint_green", {0.2f, 0.65f, 0.3f}, "", 1.0f, 0.0f},
    {"material/metal", {0.7f, 0.72f, 0.75f}, "", 1.0f, 0.0f},
    {"material/rubber", {0.1f, 0.1f, 0.11f}, "", 1.0f, 0.0f},
    {"material/leaves", {1.0f, 1.0f, 1.0f}, "texture/leaves", 0.5f, 0.0f},
    {"material/bark", {1.0f, 1.0f, 1.0f}, "texture/bark", 1.0f, 0.0f},
    {"material/skin", {0.94f, 0.75f, 0.6f}, "", 1.0f, 0.0f},
    {"material/cloth", {0.3f, 0.4f, 0.68f}, "", 1.0f, 0.0f},
    {"material/water", {1.0f, 1.0f, 1.0f}, "texture/water", 0.1f, 0.1f, 10.0f},
};

}  // namespace

void registerMaterials(AssetRegistry& registry) {
    for (const MaterialEntry& entry : kMaterials) {
        MaterialData material;
        material.colour = glm::vec4(entry.colour, 1.0f);
        material.texture = entry.texture;
        material.uvScale = glm::vec2(entry.uvScale);
        material.emission = entry.emission;
        material.worldUvMetres = entry.worldUvMetres;
        registry.addProceduralMaterial(entry.name, std::move(material));
    }
}

}  // namespace busway::art
