#include "platform/render/gl/MeshPass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Lighting.h"
#include "platform/render/gl/SceneShaders.h"

namespace busway {
namespace {

constexpr GLint kColorUnit = 0;
constexpr GLint kShadowUnit = 1;

}  // namespace

MeshPass::MeshPass()
    : program_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      viewProjection_(program_.uniform("uViewProjection")),
      sunViewProjection_(program_.uniform("uSunViewProjection")),
      uvScale_(program_.uniform("uUvScale")),
      texture_(program_.uniform("uTexture")),
      shadowMap_(program_.uniform("uShadowMap")),
      materialColor_(program_.uniform("uMaterialColor")),
      emission_(program_.uniform("uEmission")),
      sunDirection_(program_.uniform("uSunDirection")),
      sunColor_(program_.uniform("uSunColor")),
      skyAmbient_(program_.uniform("uSkyAmbient")),
      groundAmbient_(program_.uniform("uGroundAmbient")),
      cameraPosition_(program_.uniform("uCameraPosition")),
      fogColor_(program_.uniform("uFogColor")),
      fog_(program_.uniform("uFog")),
      shadow_(program_.uniform("uShadow")),
      textured_(program_.uniform("uTextured")) {}

void MeshPass::begin(const MeshView& view) {
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(sunViewProjection_, 1, GL_FALSE, glm::value_ptr(view.sunViewProjection));
    glUniform1i(texture_, kColorUnit);
    glUniform1i(shadowMap_, kShadowUnit);
    glUniform3fv(sunDirection_, 1, glm::value_ptr(Lighting::sunDirection()));
    glUniform3fv(sunColor_, 1, glm::value_ptr(Lighting::kSunColor));
    glUniform3fv(skyAmbient_, 1, glm::value_ptr(Lighting::kSkyAmbient));
    glUniform3fv(groundAmbient_, 1, glm::value_ptr(Lighting::kGroundAmbient));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(view.eye));
    glUniform3fv(fogColor_, 1, glm::value_ptr(view.fogColor));
    const float fogStart2 = view.fogStart * view.fogStart;
    glUniform2f(fog_, fogStart2, 1.0f / std::max(view.fogEnd * view.fogEnd - fogStart2, 1e-3f));
    // Shadows fade out over the last fifth of their range.
    const float fadeStart2 = 0.64f * view.shadowRange * view.shadowRange;
    glUniform3f(shadow_, view.shadowTexture != 0 ? 1.0f : 0.0f, fadeStart2,
                1.0f / std::max(view.shadowRange * view.shadowRange - fadeStart2, 1e-3f));
    // Without shadows the shader never samples the map; 0 keeps a stale one out of reach.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, view.shadowTexture);
    glActiveTexture(GL_TEXTURE0 + kColorUnit);
}

void MeshPass::drawOpaque(const BatchList& batches, const MeshView& view) {
    begin(view);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawBatches(batches, false);
}

void MeshPass::drawTransparent(const BatchList& batches, const MeshView& view) {
    begin(view);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(batches, true);
}

void MeshPass::drawBatches(const BatchList& batches, bool transparent) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const GpuMaterial* material = nullptr;
    for (const Batch& batch : batches.batches()) {
        const Drawable& d = *batch.first;
        if (d.transparent != transparent) continue;
        if (d.material != material) {
            material = d.material;
            glUniform4fv(materialColor_, 1, glm::value_ptr(material->colour));
            glUniform2fv(uvScale_, 1, glm::value_ptr(material->uvScale));
            glUniform1f(emission_, material->emission);
            glUniform1i(textured_, material->textured ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, material->texture);
        }
        // Outward faces wind clockwise on screen in our left-handed view; a mirror flips that.
        glFrontFace(d.mirrored ? GL_CCW : GL_CW);
        batches.draw(batch);
    }
}

DepthPass::DepthPass()
    : program_("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment),
      viewProjection_(program_.uniform("uViewProjection")) {}

void DepthPass::draw(const BatchList& casters, const glm::mat4& sunViewProjection) {
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(sunViewProjection));
    // Front faces alone cast: half the triangles of closed meshes, and no light leaks.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (const Batch& batch : casters.batches())
        casters.draw(batch);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace busway
