#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/render/SceneGather.h"
#include "platform/render/gl/GlProgram.h"

namespace busway {

// Lens flares: additive glow sprites facing the camera, hidden by what stands in front of them.
class FlarePass {
  public:
    FlarePass();
    ~FlarePass();
    FlarePass(const FlarePass&) = delete;
    FlarePass& operator=(const FlarePass&) = delete;

    // Expects depth testing on; leaves blending on and depth writes off.
    void draw(const std::vector<GatheredScene::Flare>& flares, const glm::mat4& viewProjection,
              const glm::vec3& eye, const glm::quat& eyeRotation);

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 corner;
        glm::vec4 color;
    };

    GlProgram program_;
    GLint viewProjection_;
    GLuint array_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace busway
