/*
 * Keeps CPU-side images under increasing ids and gives each a version that starts at 0. The
 * constructor makes the plain white texel and the disc, and sprite() copies registry textures in
 * through the same add(). Names are looked up in sprites_ first, so a name's outcome, good or bad,
 * is settled by its first request.
 */
#include "platform/render/ui/UiTextureStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace busway {
namespace {

constexpr int kDiscSize = 64;

TextureData solidWhite() {
    return {1, 1, {255, 255, 255, 255}};
}

TextureData whiteDisc() {
    TextureData disc{kDiscSize, kDiscSize, {}};
    disc.rgba.reserve(static_cast<std::size_t>(kDiscSize) * kDiscSize * 4);
    const float radius = kDiscSize * 0.5f;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            // Distances run from texel centres: at x = 0, dx is -31.5, so the outermost texels on
            // the axes get about half coverage.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            // One texel of soft edge keeps the rim smooth at any size it is drawn.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            disc.rgba.insert(
                disc.rgba.end(),
                {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
        }
    }
    return disc;
}

bool holdsItsPixels(const TextureData& image) {
    return image.width > 0 && image.height > 0 && image.rgba.size() == image.expectedBytes();
}

}  // namespace

UiTextureStore::UiTextureStore() {
    // Must be the first add: nextId_ starts at kUiSolidTexture, so this image takes that id.
    add(solidWhite());
    disc_ = add(whiteDisc());
}

UiTextureId UiTextureStore::add(TextureData image) {
    const UiTextureId id = nextId_++;
    entries_[id] = {std::move(image), 0};
    return id;
}

UiTextureId UiTextureStore::sprite(std::string_view name) {
    if (auto known = sprites_.find(name); known != sprites_.end()) return known->second;
    UiTextureId id = kUiSolidTexture;
    if (std::optional<TextureData> data = AssetRegistry::global().proceduralTexture(name)) {
        if (holdsItsPixels(*data))
            id = add(std::move(*data));
        else
            Log::error("UI sprite '" + std::string(name) + "': texture is " +
                       std::to_string(data->width) + "x" + std::to_string(data->height) +
                       " but holds " + std::to_string(data->rgba.size()) + " bytes; drawn plain");
    }
    // Failures are stored too, as the plain texture, so a malformed sprite is logged once rather
    // than on every request.
    sprites_.emplace(std::string(name), id);
    return id;
}

}  // namespace busway
