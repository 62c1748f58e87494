/*
 * Keeps one process-wide table from a mesh's name to its far version, whose geometry goes to the
 * asset registry.
 */
#include "platform/render/mesh/FarMeshes.h"

#include <map>

namespace busway {
namespace {

// Created on first use; std::less<> lets farMeshOf() search by string_view without building a
// string.
std::map<std::string, FarMesh, std::less<>>& farMeshes() {
    static std::map<std::string, FarMesh, std::less<>> table;
    return table;
}

}  // namespace

void addFarMesh(AssetRegistry& registry, const std::string& name, MeshData far, float fromMetres) {
    FarMesh entry{name + "/far", fromMetres};
    registry.addProceduralMesh(entry.name, std::move(far));
    farMeshes().insert_or_assign(name, std::move(entry));
}

const FarMesh* farMeshOf(std::string_view name) {
    const auto found = farMeshes().find(name);
    return found == farMeshes().end() ? nullptr : &found->second;
}

}  // namespace busway
