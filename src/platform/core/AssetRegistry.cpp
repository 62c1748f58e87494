/*
 * Keeps the index of assets by kind and name, from two sources: files found under an asset folder
 * and data or makers registered by code. scanFolder() turns files into names and stores their
 * paths without opening them; the addProcedural functions record a name for exists() and put the
 * content in a map for its kind. Meshes and materials are stored ready, clips sit behind
 * MadeOnUse, and textures are painted anew at each request. Lookups report a missing name with
 * null, an empty path or nullopt.
 */
#include "platform/core/AssetRegistry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <glm/gtc/constants.hpp>
#include <optional>

#include "platform/core/Log.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

struct FileKind {
    std::string_view folder;
    std::string_view extension;
    AssetKind kind;
};

// Folder and extension must both match: a .png is a sprite or a texture depending only on its top
// folder.
constexpr FileKind kFileKinds[] = {
    {"audio", ".wav", AssetKind::AudioClip},     {"audio", ".ogg", AssetKind::AudioClip},
    {"sprites", ".png", AssetKind::Sprite},      {"textures", ".png", AssetKind::Texture},
    {"materials", ".json", AssetKind::Material}, {"meshes", ".obj", AssetKind::Mesh},
    {"meshes", ".json", AssetKind::Mesh},        {"fonts", ".ttf", AssetKind::Font},
};

// Takes a path relative to the asset folder, whose first part is the kind's folder:
// "audio/ui/tap.WAV" is an audio clip. A file lying directly in the asset folder has its own name
// as first part and matches nothing. Only the extension ignores case.
std::optional<AssetKind> kindOf(const fs::path& relative) {
    const std::string folder = relative.begin()->generic_string();
    std::string extension = relative.extension().string();
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const FileKind& k : kFileKinds)
        if (k.folder == folder && k.extension == extension) return k.kind;
    return std::nullopt;
}

// A unit cube centred on the origin. Each face has its own four vertices, because neighbouring
// faces need different normals at a shared corner: 24 vertices and 36 indices in all.
MeshData boxMesh() {
    MeshData mesh;
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 normal(0.0f), u(0.0f);
            normal[axis] = sign;
            // For axis 0 and sign +1 the normal is +X, u is +Y and v comes out as +Z; with sign
            // -1, v flips to -Z, which keeps the winding outwards.
            u[(axis + 1) % 3] = 1.0f;
            // cross(u, v) == normal, so the corner order below winds outwards.
            const glm::vec3 v = glm::cross(normal, u);
            const auto base = static_cast<std::uint32_t>(mesh.positions.size());
            for (int i = 0; i < 4; ++i) {
                mesh.positions.push_back(normal * 0.5f + u * corners[i].x + v * corners[i].y);
                mesh.normals.push_back(normal);
                mesh.uvs.push_back(uvs[i]);
            }
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                mesh.indices.push_back(base + i);
        }
    }
    return mesh;
}

// A 2 kHz tone that dies away within 40 ms: a UI click without shipping a file.
ClipData clickClip() {
    constexpr int kRate = 44100;
    constexpr float kSeconds = 0.04f, kHertz = 2000.0f, kDecaySeconds = 0.008f;
    std::vector<float> samples(static_cast<std::size_t>(kSeconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The envelope shrinks by a factor of e every 8 ms, so after 40 ms it is at e^-5, under 1%
        // of its start, and the clip ends without an audible cut.
        samples[i] =
            0.8f * std::sin(glm::two_pi<float>() * kHertz * t) * std::exp(-t / kDecaySeconds);
    }
    return ClipData::fromFloats(samples, kRate);
}

template <class Map>
auto* findIn(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

AssetRegistry& AssetRegistry::global() {
    static AssetRegistry registry;
    return registry;
}

// Adds to what earlier scans found. Scanning the same folder again reports each asset as a clash
// unless clearFiles() is called first.
void AssetRegistry::scanFolder(const std::string& assetsDir) {
    std::error_code ec;
    if (!fs::is_directory(assetsDir, ec)) {
        Log::error("asset folder \"" + assetsDir + "\" does not exist");
        return;
    }
    // Sorted, so which of two clashing files wins is the same on every machine.
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // An error that ends the walk is logged, but the files gathered up to then are still
    // registered.
    if (ec) Log::error("could not read the asset folder \"" + assetsDir + "\": " + ec.message());
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(assetsDir);
        const std::optional<AssetKind> kind = kindOf(relative);
        if (!kind) continue;
        // The name keeps the folder and loses the extension, with forward slashes on every
        // platform. So "audio/tap.ogg" and "audio/tap.wav" are both "audio/tap"; the .ogg sorts
        // first and is used.
        std::string name = fs::path(relative).replace_extension().generic_string();
        auto [it, added] = files_[*kind].try_emplace(std::move(name), file.string());
        if (!added)
            Log::error(std::string(assetKindName(*kind)) + " asset \"" + it->first +
                       "\" has two files: " + it->second + " (used) and " + file.string());
    }
}

void AssetRegistry::clearFiles() {
    files_.clear();
}

std::string AssetRegistry::filePath(AssetKind kind, std::string_view name) const {
    auto paths = files_.find(kind);
    if (paths == files_.end()) return {};
    const std::string* path = findIn(paths->second, name);
    return path ? *path : std::string();
}

void AssetRegistry::addProcedural(AssetKind kind, std::string name) {
    // Only the name is kept here, so exists() can answer without running a maker.
    procedural_[kind].insert(std::move(name));
}

void AssetRegistry::addProceduralMesh(std::string name, MeshData mesh) {
    // Must come before the move into meshes_ below, which empties the name.
    addProcedural(AssetKind::Mesh, name);
    // Makers grow the lists as they go; the mesh is kept for the whole run, so drop the spare room.
    mesh.positions.shrink_to_fit();
    mesh.normals.shrink_to_fit();
    mesh.uvs.shrink_to_fit();
    mesh.colors.shrink_to_fit();
    mesh.indices.shrink_to_fit();
    meshes_.insert_or_assign(std::move(name), std::move(mesh));
}

void AssetRegistry::addProceduralMaterial(std::string name, MaterialData material) {
    addProcedural(AssetKind::Material, name);
    materials_.insert_or_assign(std::move(name), std::move(material));
}

// The source is either finished data or a function that makes it. Adding a name again destroys its
// earlier MadeOnUse, so pointers that findMade() gave out for that name must not be used
// afterwards.
template <class Data, class Source>
void AssetRegistry::addMade(AssetKind kind, MadeMap<Data>& map, std::string name, Source source) {
    addProcedural(kind, name);
    map.insert_or_assign(std::move(name), std::make_unique<MadeOnUse<Data>>(std::move(source)));
}

template <class Data>
const Data* AssetRegistry::findMade(const MadeMap<Data>& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second->get();
}

void AssetRegistry::addProceduralClip(std::string name, ClipData clip) {
    addMade(AssetKind::AudioClip, clips_, std::move(name), std::move(clip));
}

void AssetRegistry::addProceduralClip(std::string name, ClipMaker make) {
    addMade(AssetKind::AudioClip, clips_, std::move(name), std::move(make));
}

void AssetRegistry::addProceduralTexture(std::string name, TextureData texture) {
    // Wrapped in a maker that returns a copy, so the map holds one kind of entry and
    // proceduralTexture() needs no second case.
    addProceduralTexture(std::move(name),
                         TextureMaker([texture = std::move(texture)] { return texture; }));
}

void AssetRegistry::addProceduralTexture(std::string name, TextureMaker make) {
    addProcedural(AssetKind::Texture, name);
    textures_.insert_or_assign(std::move(name), std::move(make));
}

const MeshData* AssetRegistry::proceduralMesh(std::string_view name) const {
    return findIn(meshes_, name);
}
const MaterialData* AssetRegistry::proceduralMaterial(std::string_view name) const {
    return findIn(materials_, name);
}
const ClipData* AssetRegistry::proceduralClip(std::string_view name) const {
    return findMade(clips_, name);
}
// Runs the maker on every call and keeps no result here, so a caller that needs the pixels again
// should hold on to them.
std::optional<TextureData> AssetRegistry::proceduralTexture(std::string_view name) const {
    const TextureMaker* paint = findIn(textures_, name);
    if (!paint) return std::nullopt;
    return (*paint)();
}

// True for a registered name even if its file has since gone from disk, since only the index is
// consulted.
bool AssetRegistry::exists(AssetKind kind, std::string_view name) const {
    auto procedural = procedural_.find(kind);
    if (procedural != procedural_.end() && procedural->second.contains(name)) return true;
    auto paths = files_.find(kind);
    return paths != files_.end() && paths->second.contains(name);
}

void registerPlaceholderAssets() {
    AssetRegistry& registry = AssetRegistry::global();
    // The box and the plain material are replaced on a repeated call, unlike the click below.
    registry.addProceduralMesh("mesh/box", boxMesh());
    registry.addProceduralMaterial("material/plain", MaterialData{});
    // Kept once there: a sound may be playing from it.
    if (!registry.exists(AssetKind::AudioClip, "synth/click"))
        registry.addProceduralClip("synth/click", ClipMaker(clickClip));
}

}  // namespace busway
