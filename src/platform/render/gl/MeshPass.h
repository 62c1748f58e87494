#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/gl/DrawBatches.h"
#include "platform/render/gl/GlProgram.h"

namespace busway {

// What the lit mesh shader needs to know of one camera's view.
struct MeshView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 fogColor{0.0f};
    float fogStart = 0.0f, fogEnd = 1.0f;
    // The sun's shadow map; none when `shadowTexture` is 0.
    GLuint shadowTexture = 0;
    float shadowRange = 1.0f;
    glm::mat4 sunViewProjection{1.0f};
};

// Lit meshes: opaque ones first, transparent ones blended after the sky.
class MeshPass {
  public:
    MeshPass();

    void drawOpaque(const BatchList& batches, const MeshView& view);
    // Leaves blending on and depth writes off.
    void drawTransparent(const BatchList& batches, const MeshView& view);

  private:
    // One compiled variant of the mesh shader with its uniform locations.
    struct Program {
        Program(bool textured, bool shadowed);
        GlProgram program;
        GLint viewProjection, sunViewProjection, uvScale, worldUv, texture, shadowMap,
            materialColor, emission, sunDirection, sunColor, skyAmbient, groundAmbient, fogColor,
            fog, shadowFade;
        void setView(const MeshView& view) const;
        void setMaterial(const GpuMaterial& material) const;
    };

    void drawBatches(const BatchList& batches, const MeshView& view, bool transparent);
    // Made the first time a pass needs it, with the pass's view set.
    const Program& madeProgram(bool textured, bool shadowed, const MeshView& view);

    // By [textured][shadowed]. Each holds a few MB of the driver's compiled code, so a screen
    // without lit meshes (the menus, the title) compiles none of them.
    std::unique_ptr<Program> programs_[2][2];
};

// Shadow casters into the sun's depth map.
class DepthPass {
  public:
    DepthPass();
    // The casters' batches from `first` up to `end`.
    void draw(const BatchList& casters, const glm::mat4& sunViewProjection, std::size_t first,
              std::size_t end);

  private:
    GlProgram program_;
    GLint viewProjection_;
};

}  // namespace busway
