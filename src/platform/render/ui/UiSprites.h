#pragma once

namespace busway {

class AssetRegistry;

// The UI's own pictures, made by code: "sprite/steering_wheel" (a rim with a marker at its top,
// three spokes and a hub, on a clear background), so a turning wheel reads as one.
void registerUiSprites(AssetRegistry& registry);

}  // namespace busway
