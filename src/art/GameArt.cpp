/*
 * Fills the global asset registry with the game's art, one call for each group of assets, so a new
 * group needs its call added here.
 */
#include "art/GameArt.h"

#include "art/ArtParts.h"
#include "platform/core/AssetRegistry.h"
#include "platform/render/mesh/RegisterPrimitiveMeshes.h"
#include "platform/render/ui/UiSprites.h"

namespace busway {

void registerGameArt() {
    AssetRegistry& registry = AssetRegistry::global();
    registerPrimitiveMeshes();
    registerUiSprites(registry);
    art::registerTextures(registry);
    // Materials hold their textures by name only, as in "texture/road", so renaming a texture
    // means changing the materials table too.
    art::registerMaterials(registry);
    art::registerBusModels(registry);
    art::registerWheels(registry);
    art::registerCar(registry);
    art::registerPeople(registry);
    art::registerTrees(registry);
    art::registerBuildings(registry);
    art::registerRoads(registry);
    art::registerProps(registry);
    art::registerStuntProps(registry);
    art::registerYardProps(registry);
    art::registerTunnel(registry);
    art::registerFeedPictures(registry);
}

}  // namespace busway
