#pragma once

#include "platform/core/AssetRegistry.h"

// The topics registerGameArt() is made of, one file each.
namespace busway::art {

// Whether a model is made for near views or as its far version (see addFarMesh).
enum class Detail { Near, Far };

void registerTextures(AssetRegistry& registry);
void registerMaterials(AssetRegistry& registry);
void registerBusModels(AssetRegistry& registry);
void registerWheels(AssetRegistry& registry);
void registerCar(AssetRegistry& registry);
void registerPeople(AssetRegistry& registry);
void registerTrees(AssetRegistry& registry);
void registerBuildings(AssetRegistry& registry);
void registerRoads(AssetRegistry& registry);
void registerProps(AssetRegistry& registry);
void registerStuntProps(AssetRegistry& registry);
void registerYardProps(AssetRegistry& registry);
void registerTunnel(AssetRegistry& registry);
// The main menu feed's pictures, "texture/feed_0" to "texture/feed_9".
void registerFeedPictures(AssetRegistry& registry);

}  // namespace busway::art
