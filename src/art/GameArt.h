#pragma once

namespace busway {

// Registers the game's procedural meshes, materials and textures with the asset registry, so
// scenes name them ("mesh/bus_1", "material/road") and the renderer finds their data.
//
// Models carry their own colours as vertex colours: draw them with "material/plain", or with a
// paint or textured material to tint them (walls and car bodies are pale for that). Mesh uvs are
// in metres, except the road tiles', which cover the tile once for "material/road" and
// "material/junction", whose textures carry the lane markings. "mesh/person_2" and
// "mesh/person_3" are the person in other clothes.
void registerGameArt();

}  // namespace busway
