/*
 * Turns an AssetKind into words for messages, by a switch over its values.
 */
#include "platform/core/Assets.h"

namespace busway {

const char* assetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::Material:
            return "material";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::Mesh:
            return "mesh";
        case AssetKind::Font:
            return "font";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "asset";
}

}  // namespace busway
