#pragma once

#include <glm/glm.hpp>

#include "platform/render/gl/DrawBatches.h"
#include "platform/render/gl/GlProgram.h"

namespace busway {

// What the lit mesh shader needs to know of one camera's view.
struct MeshView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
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
    void begin(const MeshView& view);
    void drawBatches(const BatchList& batches, bool transparent);

    GlProgram program_;
    GLint viewProjection_, sunViewProjection_, uvScale_, texture_, shadowMap_, materialColor_,
        emission_, sunDirection_, sunColor_, skyAmbient_, groundAmbient_, cameraPosition_,
        fogColor_, fog_, shadow_, textured_;
};

// Shadow casters into the sun's depth map.
class DepthPass {
  public:
    DepthPass();
    void draw(const BatchList& casters, const glm::mat4& sunViewProjection);

  private:
    GlProgram program_;
    GLint viewProjection_;
};

}  // namespace busway
