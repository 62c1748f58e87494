#pragma once

namespace busway {

// Registers the game's procedural meshes, materials and textures with the asset registry, so
// scenes name them ("mesh/bus_1", "material/road") and the renderer finds their data.
void registerGameArt();

}  // namespace busway
