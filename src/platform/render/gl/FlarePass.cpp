/*
 * Turns each flare of positive brightness into a camera-facing quad, rebuilt on the CPU at every
 * draw, and adds them all to the picture in one call. The constructor records the vertex layout in
 * the vertex array once. After that draw only refills the same buffer, so the layout holds however
 * many flares there are.
 */
#include "platform/render/gl/FlarePass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/LensFlare.h"
#include "platform/render/gl/SceneShaders.h"

namespace busway {

FlarePass::FlarePass()
    : program_("flare", shaders::kFlareVertex, shaders::kFlareFragment),
      viewProjection_(program_.uniform("uViewProjection")) {
    glGenVertexArrays(1, &array_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    // The pointer call ties the attribute to the buffer bound at that moment, so the buffer is
    // bound before it.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

FlarePass::~FlarePass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &array_);
}

void FlarePass::draw(const std::vector<GatheredScene::Flare>& flares,
                     const glm::mat4& viewProjection, const glm::vec3& eye,
                     const glm::quat& eyeRotation) {
    vertices_.clear();
    const glm::vec3 right = eyeRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = eyeRotation * glm::vec3(0, 1, 0);
    for (const GatheredScene::Flare& f : flares) {
        const float brightness = f.flare->brightness;
        if (brightness <= 0.0f) continue;
        // Brightness 1 gives a radius of 0.5 and brightness 3 gives 1; the size has no upper
        // limit, while the alpha below stops growing at brightness 4.
        const float radius = 0.25f + 0.25f * brightness;
        // Pulled towards the eye so the lamp housing it sits in does not hide it.
        const glm::vec3 toEye = eye - f.position;
        const float distance = glm::length(toEye);
        if (distance <= 1e-4f) continue;
        // Moves by the radius but at most half way, so the sprite cannot pass the eye: radius 0.5
        // moves 0.5 at distance 10, but 0.3 at distance 0.6.
        const glm::vec3 centre =
            f.position + toEye * (std::min(radius, distance * 0.5f) / distance);
        const glm::vec4 color(glm::vec3(f.flare->color),
                              f.flare->color.a * std::min(brightness, 4.0f));
        const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners)
            vertices_.push_back({centre + (right * c.x + up * c.y) * radius, c, color});
    }
    if (vertices_.empty()) return;
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    // Overlapping flares must not hide one another through the depth buffer.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // A plain sum does not depend on order, so the flares need no sorting.
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}

}  // namespace busway
