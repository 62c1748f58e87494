#pragma once

namespace busway {

// Registers the unit primitives scenes scale to size: "mesh/bevel_box" (1 x 1 x 1, centred),
// "mesh/cylinder" and "mesh/cone" (radius 0.5, y 0..1), "mesh/sphere" (diameter 1, centred),
// "mesh/plane" (1 x 1 in XZ, facing +Y) and "mesh/capsule" (diameter 1, y 0..2). "mesh/box"
// is the core's placeholder and stays as it is.
void registerPrimitiveMeshes();

}  // namespace busway
