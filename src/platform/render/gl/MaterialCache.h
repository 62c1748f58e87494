#pragma once

#include <epoxy/gl.h>

#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace busway {

struct GpuMaterial {
    glm::vec4 colour{1.0f};
    glm::vec2 uvScale{1.0f};
    float emission = 0.0f;
    float worldUv = 0.0f;  // repeats per metre of world position; 0: the mesh's own uvs
    GLuint texture = 0;    // white when the material has none
    bool textured = false;
};

// Material assets with their textures on the GPU (mipmapped, repeating), made on first use.
// A material or texture name without data logs one line; the material falls back to
// "material/plain", the texture to white.
class MaterialCache {
  public:
    MaterialCache();
    ~MaterialCache();
    MaterialCache(const MaterialCache&) = delete;
    MaterialCache& operator=(const MaterialCache&) = delete;

    const GpuMaterial& get(std::string_view name);

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <class T>
    using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    const GpuMaterial& load(std::string_view name);
    GLuint texture(std::string_view name);

    GLuint white_ = 0;
    std::deque<GpuMaterial> materials_;
    ByName<const GpuMaterial*> byName_;
    ByName<GLuint> textures_;
};

}  // namespace busway
