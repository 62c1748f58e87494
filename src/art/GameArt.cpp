#include "art/GameArt.h"

#include "platform/core/AssetRegistry.h"

namespace busway {
namespace {

// Stand-ins until each model is generated: the names are the contract scenes are written against.
constexpr const char* kMeshes[] = {
    "mesh/bevel_box", "mesh/cylinder", "mesh/sphere", "mesh/plane", "mesh/capsule", "mesh/cone",
    "mesh/bus_1", "mesh/bus_2", "mesh/bus_3", "mesh/bus_4", "mesh/bus_wheel", "mesh/person",
    "mesh/car", "mesh/car_wheel", "mesh/tree", "mesh/bus_shelter", "mesh/house", "mesh/shop",
    "mesh/office", "mesh/street_lamp", "mesh/road_straight", "mesh/road_junction", "mesh/arrow",
    "mesh/bay_marking", "mesh/barrier", "mesh/traffic_cone", "mesh/fence"};

constexpr const char* kMaterials[] = {
    "material/asphalt", "material/road", "material/junction", "material/pavement",
    "material/kerb", "material/grass", "material/brick", "material/plaster", "material/roof",
    "material/glass", "material/bay", "material/marker", "material/paint_red",
    "material/paint_blue", "material/paint_yellow", "material/paint_white", "material/paint_green",
    "material/metal", "material/rubber", "material/leaves", "material/bark", "material/skin",
    "material/cloth", "material/water"};

}  // namespace

void registerGameArt() {
    AssetRegistry& registry = AssetRegistry::global();
    const MeshData* box = registry.proceduralMesh("mesh/box");
    for (const char* name : kMeshes) registry.addProceduralMesh(name, box ? *box : MeshData{});
    for (const char* name : kMaterials) registry.addProceduralMaterial(name, MaterialData{});
}

}  // namespace busway
