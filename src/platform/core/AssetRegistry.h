#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"

namespace busway {

// A triangle list with one normal and uv per vertex. For every triangle (a, b, c),
// cross(b - a, c - a) points out of the surface; the renderer picks its front face from that.
// `colors` is empty (all white) or one colour per vertex, multiplied with the material's, so a
// low-poly model paints its windows, doors and lights without a texture.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
};

// `texture` names a Texture asset ("" for none), repeated `uvScale` times over the uv square;
// `emission` 0..1 mixes the lit colour towards the unlit one (lights, markers). With
// `worldUvMetres` above 0 the texture repeats every that many metres of world position instead
// (projected along the axis a face looks down), so pieces scaled up far do not stretch it.
struct MaterialData {
    glm::vec4 colour{1.0f};
    std::string texture;
    glm::vec2 uvScale{1.0f};
    float emission = 0.0f;
    float worldUvMetres = 0.0f;
};

// 8 bits a channel, rows from the bottom (as GL uploads them). `rgba` holds `channels` bytes a
// pixel: 4 (RGBA), or 1, a coverage mask drawn as white at that alpha (the UI's glyph pages, at a
// quarter of the memory).
struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    int channels = 4;

    std::size_t expectedBytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
               static_cast<std::size_t>(channels);
    }
};

// Mono 16-bit samples, +-32767 for +-1: half the memory of floats, and finer than any ear
// tells apart.
struct ClipData {
    static constexpr float kFullScale = 32767.0f;

    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    // `values` in -1..1 (beyond it clipped) at `rate` samples a second.
    static ClipData fromFloats(const std::vector<float>& values, int rate = 44100) {
        ClipData clip;
        clip.sampleRate = rate;
        clip.samples.reserve(values.size());
        for (float v : values)
            clip.samples.push_back(
                static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * kFullScale)));
        return clip;
    }
    // Sample `i` in -1..1.
    float sample(std::size_t i) const { return static_cast<float>(samples[i]) / kFullScale; }

    float duration() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

// Makes a procedural clip's samples, a procedural texture's pixels.
using ClipMaker = std::function<ClipData()>;
using TextureMaker = std::function<TextureData()>;

// Names of the assets scenes may use: files under the assets folder (by path without extension)
// and procedural assets our code makes. Back ends (renderer, audio) look the data up by name.
// Filled at start-up, before scenes load; after that it is only read, from any thread. A clip
// added with a maker is made the first time it is asked for, once, by whichever thread asks
// first; a thread asking meanwhile waits for it, so nobody ever sees half of one. A texture is
// painted for each asker instead and never kept here: its uploader keeps the GPU's copy, so no
// CPU copy of the pixels outlives the upload.
class AssetRegistry {
  public:
    static AssetRegistry& global();

    // Adds the files of known kinds under `assetsDir`: audio/*.wav|ogg, sprites/*.png,
    // textures/*.png, materials/*.json, meshes/*.obj|json, fonts/*.ttf. "audio/ui/click.wav" is
    // the AudioClip "audio/ui/click". Files of other folders are not assets (scenes, prefabs).
    void scanFolder(const std::string& assetsDir);
    void clearFiles();
    // The file behind a scanned asset; empty for procedural and unknown names.
    std::string filePath(AssetKind kind, std::string_view name) const;

    // A name without data (the back end makes it) or with the data back ends fetch.
    void addProcedural(AssetKind kind, std::string name);
    void addProceduralMesh(std::string name, MeshData mesh);
    void addProceduralMaterial(std::string name, MaterialData material);
    void addProceduralClip(std::string name, ClipData clip);
    void addProceduralClip(std::string name, ClipMaker make);
    void addProceduralTexture(std::string name, TextureData texture);
    void addProceduralTexture(std::string name, TextureMaker make);
    const MeshData* proceduralMesh(std::string_view name) const;
    const MaterialData* proceduralMaterial(std::string_view name) const;
    const ClipData* proceduralClip(std::string_view name) const;
    // The texture's pixels, painted now (a texture given whole: a copy); none for an unknown name.
    std::optional<TextureData> proceduralTexture(std::string_view name) const;

    bool exists(AssetKind kind, std::string_view name) const;

  private:
    using Names = std::set<std::string, std::less<>>;
    using Paths = std::map<std::string, std::string, std::less<>>;

    std::map<AssetKind, Names> procedural_;
    std::map<AssetKind, Paths> files_;
    std::map<std::string, MeshData, std::less<>> meshes_;
    std::map<std::string, MaterialData, std::less<>> materials_;
    // Data made on first use; replaced only whole, at start-up.
    template <class Data>
    class MadeOnUse {
      public:
        explicit MadeOnUse(std::function<Data()> make) : make_(std::move(make)) {}
        explicit MadeOnUse(Data data) : data_(std::move(data)) {
            std::call_once(made_, [] {});
        }
        const Data& get() {
            std::call_once(made_, [this] {
                data_ = make_();
                make_ = nullptr;  // what it captured is not needed any more
            });
            return data_;
        }

      private:
        std::function<Data()> make_;
        std::once_flag made_;
        Data data_;
    };
    template <class Data>
    using MadeMap = std::map<std::string, std::unique_ptr<MadeOnUse<Data>>, std::less<>>;

    template <class Data, class Source>
    void addMade(AssetKind kind, MadeMap<Data>& map, std::string name, Source source);
    template <class Data>
    static const Data* findMade(const MadeMap<Data>& map, std::string_view name);

    MadeMap<ClipData> clips_;
    std::map<std::string, TextureMaker, std::less<>> textures_;
};

// The placeholders every build has, so scenes validate before the renderer draws anything:
// "mesh/box" (a unit cube), "material/plain" (white) and "synth/click" (a short click).
void registerPlaceholderAssets();

}  // namespace busway
