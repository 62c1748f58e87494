#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/gl/GlProgram.h"

namespace busway {

// The sky: a dome around the eye shaded from the horizon tint up to the zenith (and down to hazy
// ground below the horizon), drawn on the far plane where nothing else was drawn.
class SkyPass {
  public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Expects depth testing on; leaves depth writes off.
    void draw(const glm::mat4& projection, const glm::quat& eyeRotation, const glm::vec3& horizon);

    // The horizon colour a camera's clear colour gives (distance fog fades into it too).
    static glm::vec3 horizonFor(const glm::vec3& clearColor);

  private:
    GlProgram program_;
    GLint viewRotationProjection_, horizon_, zenith_, ground_;
    GLuint array_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace busway
