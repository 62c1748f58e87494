#pragma once

#include <string>
#include <string_view>

#include "platform/core/AssetRegistry.h"

namespace busway {

// A simpler version of a mesh for where it is seen small: it keeps the mesh's outline (it also
// casts the mesh's shadows) and leaves out what covers under a pixel or two from `fromMetres`.
struct FarMesh {
    std::string name;  // its own mesh asset, "NAME/far"
    // Where it stands in, for the mesh at its own size in a 60-degree view; scaled objects and
    // other views switch where the object looks that size (see GpuMesh::farCoverage).
    float fromMetres;
};

// Registers `far` as the mesh asset "NAME/far" and as the far version of `name`. Filled at
// start-up with the meshes; after that only read.
void addFarMesh(AssetRegistry& registry, const std::string& name, MeshData far, float fromMetres);
// The far version of mesh `name`; nullptr when it has none.
const FarMesh* farMeshOf(std::string_view name);

}  // namespace busway
