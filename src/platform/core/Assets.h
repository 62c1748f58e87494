#pragma once

#include <string>

namespace busway {

enum class AssetKind { AudioClip, Material, Sprite, Texture, Mesh, Font };

const char* assetKindName(AssetKind kind);

// A field that names an asset: a path under assets/ without its extension, or the name of a
// procedural asset such as "synth/click". Empty means none.
template <AssetKind K>
struct AssetRef {
    static constexpr AssetKind kind = K;
    std::string name;

    bool empty() const { return name.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

using AudioClipRef = AssetRef<AssetKind::AudioClip>;
using MaterialRef = AssetRef<AssetKind::Material>;
using SpriteRef = AssetRef<AssetKind::Sprite>;
using TextureRef = AssetRef<AssetKind::Texture>;
using MeshRef = AssetRef<AssetKind::Mesh>;
using FontRef = AssetRef<AssetKind::Font>;

// A field that names a scene of the build list; the validator checks it.
struct SceneName {
    std::string value;
    friend bool operator==(const SceneName&, const SceneName&) = default;
};

}  // namespace busway
