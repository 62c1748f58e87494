/*
 * Builds a unit sphere of directions on the GPU once, in the constructor, and draws it around the
 * eye with a single indexed call. The rings and segments exist on the CPU only while the
 * constructor runs; afterwards the object keeps buffer names and an index count. Each draw
 * supplies the rotation and three colours as uniforms, so a changed sky never touches the buffers.
 * Construction, drawing and destruction all need the GL context to be current.
 */
#include "platform/render/gl/SkyPass.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/Lighting.h"
#include "platform/render/gl/SceneShaders.h"

namespace busway {
namespace {

// Rings of the dome by elevation (degrees): close together near the horizon, where the
// gradient turns.
constexpr std::array<float, 9> kRings = {-90, -20, -6, 0, 4, 12, 30, 60, 90};
constexpr int kSegments = 24;

}  // namespace

SkyPass::SkyPass()
    : program_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      viewRotationProjection_(program_.uniform("uViewRotationProjection")),
      horizon_(program_.uniform("uHorizon")),
      zenith_(program_.uniform("uZenith")),
      ground_(program_.uniform("uGround")) {
    std::vector<glm::vec3> directions;
    for (const float elevation : kRings) {
        const float e = glm::radians(elevation);
        // The extra step at s = kSegments repeats the first direction at a full turn, so the last
        // segment closes the ring without index wrap-around.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            directions.emplace_back(std::cos(e) * std::sin(a), std::sin(e),
                                    std::cos(e) * std::cos(a));
        }
    }
    // Nine rings of 25 vertices make 225, well within 16-bit indices; a much finer dome would need
    // a wider type here and in draw().
    std::vector<std::uint16_t> indices;
    const int row = kSegments + 1;
    for (int r = 0; r + 1 < static_cast<int>(kRings.size()); ++r)
        for (int s = 0; s < kSegments; ++s) {
            // Vertices lie ring after ring: ring 1, segment 2 is 1 * 25 + 2 = 27.
            const auto at = [&](int ring, int segment) {
                return static_cast<std::uint16_t>(ring * row + segment);
            };
            indices.insert(indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s),
                                           at(r + 1, s + 1), at(r, s + 1)});
        }
    indexCount_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &array_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(glm::vec3)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    // The vertex array records this binding, so array_ must still be bound here; draw() then binds
    // only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

SkyPass::~SkyPass() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &array_);
}

// Clamps first, then moves 30% of the way to white: a channel of 0.5 gives 0.65, and black gives
// 0.3.
glm::vec3 SkyPass::horizonFor(const glm::vec3& clearColor) {
    return glm::mix(glm::clamp(clearColor, 0.0f, 1.0f), glm::vec3(1.0f), 0.3f);
}

void SkyPass::draw(const glm::mat4& projection, const glm::quat& eyeRotation,
                   const glm::vec3& horizon) {
    program_.use();
    // The conjugate of a unit quaternion is its inverse. No translation enters, so the dome stays
    // centred on the eye wherever the camera is.
    const glm::mat4 rotationOnly = projection * glm::mat4_cast(glm::conjugate(eyeRotation));
    glUniformMatrix4fv(viewRotationProjection_, 1, GL_FALSE, glm::value_ptr(rotationOnly));
    glUniform3fv(horizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(zenith_, 1, glm::value_ptr(Lighting::kZenith));
    const glm::vec3 ground = glm::mix(horizon, Lighting::kGroundAmbient, 0.6f);
    glUniform3fv(ground_, 1, glm::value_ptr(ground));
    // Sky on the far plane has the same depth as a buffer cleared to 1, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The dome is seen from inside. Culling stays off on return, as depth writes do; only the
    // depth function is put back.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(array_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    glDepthFunc(GL_LESS);
}

}  // namespace busway
