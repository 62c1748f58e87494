/*
 * Resolves material names to colours, uv settings and a texture id, remembering every answer,
 * fallbacks included, so that a missing name is looked up and logged once. get asks load on a
 * miss, and load asks texture, which keeps its own map because materials may share a texture.
 */
#include "platform/render/gl/MaterialCache.h"

#include <cstdint>

#include "platform/core/AssetRegistry.h"
#include "platform/core/Log.h"

namespace busway {
namespace {

constexpr const char* kFallback = "material/plain";

GLuint makeTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mip levels; without them the texture would be incomplete
    // and not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mip level per lookup: trilinear filtering costs a software rasteriser twice as much.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

}  // namespace

MaterialCache::MaterialCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
}

MaterialCache::~MaterialCache() {
    // Names without usable data map to white_, which is left for the single delete after the loop.
    for (const auto& [name, id] : textures_)
        if (id != white_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

const GpuMaterial& MaterialCache::get(std::string_view name) {
    if (auto found = byName_.find(name); found != byName_.end()) return *found->second;
    const GpuMaterial& material = load(name);
    // Keeping a pointer is sound because materials_ is a deque, whose elements stay put as more
    // are added at the end.
    byName_.emplace(std::string(name), &material);
    return material;
}

const GpuMaterial& MaterialCache::load(std::string_view name) {
    const MaterialData* data = AssetRegistry::global().proceduralMaterial(name);
    // The fallback's own name is excluded, or get and load would call each other without end; it
    // uses a default MaterialData instead.
    if (!data && name != kFallback) {
        Log::info("renderer: no material data for \"" + std::string(name) +
                  "\"; drawing \"material/plain\" instead");
        return get(kFallback);
    }
    const MaterialData plain;
    const MaterialData& m = data ? *data : plain;
    const GLuint id = m.texture.empty() ? white_ : texture(m.texture);
    // Turns metres per repeat into repeats per metre: 4 becomes 0.25, while zero or less selects
    // the mesh's own uvs.
    const float worldUv = m.worldUvMetres > 0.0f ? 1.0f / m.worldUvMetres : 0.0f;
    return materials_.emplace_back(
        GpuMaterial{m.colour, m.uvScale, m.emission, worldUv, id, id != white_});
}

GLuint MaterialCache::texture(std::string_view name) {
    if (auto found = textures_.find(name); found != textures_.end()) return found->second;
    const std::optional<TextureData> data = AssetRegistry::global().proceduralTexture(name);
    GLuint id = white_;
    // The upload reads width * height * 4 bytes, so a 2 by 2 texture must bring exactly 16.
    if (data && data->width > 0 && data->height > 0 &&
        data->rgba.size() == static_cast<std::size_t>(data->width) * data->height * 4)
        id = makeTexture(data->width, data->height, data->rgba.data());
    else
        Log::info("renderer: texture \"" + std::string(name) +
                  "\" has no usable RGBA data; drawing it white");
    textures_.emplace(std::string(name), id);
    return id;
}

}  // namespace busway
