#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/AssetRegistry.h"
#include "platform/render/ui/UiDrawList.h"

namespace busway {

// The images the UI draws from, on the CPU side: plain white, a disc (round knobs and the
// corners of rounded rects), sprites copied from the asset registry and the glyph atlases.
// The GL pass uploads an entry when its version changes and drops textures of removed ids.
class UiTextureStore {
  public:
    struct Entry {
        TextureData image;
        unsigned version = 0;
    };

    UiTextureStore();

    UiTextureId add(TextureData image);
    // For writing into an image in place; call touch() after, so it is uploaded again.
    TextureData& image(UiTextureId id) { return entries_.at(id).image; }
    void touch(UiTextureId id) { ++entries_.at(id).version; }
    void remove(UiTextureId id) { entries_.erase(id); }
    const std::map<UiTextureId, Entry>& entries() const { return entries_; }

    // An anti-aliased white disc filling its square; its quarters round a rect's corners.
    UiTextureId disc() const { return disc_; }
    // A procedural texture of the asset registry by name, copied in on first use; the plain
    // texture when the registry has none of that name.
    UiTextureId sprite(std::string_view name);

  private:
    std::map<UiTextureId, Entry> entries_;
    std::map<std::string, UiTextureId, std::less<>> sprites_;
    UiTextureId nextId_ = kUiSolidTexture;
    UiTextureId disc_ = kUiSolidTexture;
};

}  // namespace busway
