/*
 * Draws batches of instanced meshes, either lit into a camera's view or depth-only into the sun's
 * map. The lit side compiles up to four shader variants on demand and picks one per batch by
 * texture and shadow. A pass first refreshes the view uniforms of the variants already made, and
 * one made in mid-pass gets them at creation. Opaque and transparent draws share one loop and
 * differ in blending, depth writes and the batches they take. Neither class binds a framebuffer or
 * sets a viewport, so the caller must have done both.
 */
#include "platform/render/gl/MeshPass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/render/Lighting.h"
#include "platform/render/gl/SceneShaders.h"

namespace busway {
namespace {

// drawBatches() leaves this unit active after binding the shadow map, so its glBindTexture per
// material lands here.
constexpr GLint kColorUnit = 0;
constexpr GLint kShadowUnit = 1;

// The defines stand ahead of the body so its #ifdef blocks see them. Both stages need the same
// flags, or vUv and vSun would be declared in one and not in the other.
std::string variant(bool textured, bool shadowed, const char* body) {
    return std::string(textured ? "#define TEXTURED\n" : "") +
           (shadowed ? "#define SHADOWED\n" : "") + body;
}

}  // namespace

// `program` is declared ahead of the locations, so it is built before they are looked up. GL gives
// location -1 to a uniform a variant lacks, such as uShadowFade without SHADOWED, and glUniform
// calls ignore -1.
MeshPass::Program::Program(bool textured, bool shadowed)
    : program(std::string("mesh") + (textured ? ", textured" : "") + (shadowed ? ", shadowed" : ""),
              variant(textured, shadowed, shaders::kMeshVertex),
              variant(textured, shadowed, shaders::kMeshFragment)),
      viewProjection(program.uniform("uViewProjection")),
      sunViewProjection(program.uniform("uSunViewProjection")),
      uvScale(program.uniform("uUvScale")),
      worldUv(program.uniform("uWorldUv")),
      texture(program.uniform("uTexture")),
      shadowMap(program.uniform("uShadowMap")),
      materialColor(program.uniform("uMaterialColor")),
      emission(program.uniform("uEmission")),
      sunDirection(program.uniform("uSunDirection")),
      sunColor(program.uniform("uSunColor")),
      skyAmbient(program.uniform("uSkyAmbient")),
      groundAmbient(program.uniform("uGroundAmbient")),
      fogColor(program.uniform("uFogColor")),
      fog(program.uniform("uFog")),
      shadowFade(program.uniform("uShadowFade")) {}

// Uniform values stay with their program object, so one call per pass serves every batch drawn
// with this variant.
void MeshPass::Program::setView(const MeshView& view) const {
    program.use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(sunViewProjection, 1, GL_FALSE, glm::value_ptr(view.sunViewProjection));
    glUniform1i(texture, kColorUnit);
    glUniform1i(shadowMap, kShadowUnit);
    glUniform3fv(sunDirection, 1, glm::value_ptr(Lighting::sunDirection()));
    glUniform3fv(sunColor, 1, glm::value_ptr(Lighting::kSunColor));
    glUniform3fv(skyAmbient, 1, glm::value_ptr(Lighting::kSkyAmbient));
    glUniform3fv(groundAmbient, 1, glm::value_ptr(Lighting::kGroundAmbient));
    glUniform3fv(fogColor, 1, glm::value_ptr(view.fogColor));
    // The shader multiplies (depth - start) by this reciprocal: fog from 100 to 300 gives 1/200,
    // so depth 200 is half fogged. The floor keeps equal or reversed ends from dividing by zero or
    // changing sign.
    glUniform2f(fog, view.fogStart, 1.0f / std::max(view.fogEnd - view.fogStart, 1e-3f));
    // Shadows fade out over the last fifth of their range.
    const float fadeStart = 0.8f * view.shadowRange;
    // A range of 100 starts the fade at 80 and passes 1/20: shadows are half gone at depth 90 and
    // fully gone from 100.
    glUniform2f(shadowFade, fadeStart, 1.0f / std::max(view.shadowRange - fadeStart, 1e-3f));
}

// Writes to the current program, so program.use() must come first.
void MeshPass::Program::setMaterial(const GpuMaterial& material) const {
    glUniform4fv(materialColor, 1, glm::value_ptr(material.colour));
    glUniform2fv(uvScale, 1, glm::value_ptr(material.uvScale));
    glUniform1f(worldUv, material.worldUv);
    glUniform1f(emission, material.emission);
}

MeshPass::MeshPass() = default;

// Creating a variant also makes it current through setView().
const MeshPass::Program& MeshPass::madeProgram(bool textured, bool shadowed, const MeshView& view) {
    std::unique_ptr<Program>& slot = programs_[textured][shadowed];
    if (!slot) {
        slot = std::make_unique<Program>(textured, shadowed);
        slot->setView(view);
    }
    return *slot;
}

void MeshPass::drawOpaque(const BatchList& batches, const MeshView& view) {
    glDisable(GL_BLEND);
    // drawTransparent() leaves depth writes off, so they must come back on here.
    glDepthMask(GL_TRUE);
    drawBatches(batches, view, false);
}

void MeshPass::drawTransparent(const BatchList& batches, const MeshView& view) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A blended surface must not hide another drawn after it; the result then depends on the order
    // of the batch list.
    glDepthMask(GL_FALSE);
    drawBatches(batches, view, true);
}

void MeshPass::drawBatches(const BatchList& batches, const MeshView& view, bool transparent) {
    const bool shadows = view.shadowTexture != 0;
    // Variants made earlier may still hold another camera's matrices and fog.
    for (const auto& byTexture : programs_)
        for (const auto& made : byTexture)
            if (made) made->setView(view);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, view.shadowTexture);
    glActiveTexture(GL_TEXTURE0 + kColorUnit);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const Program* program = nullptr;
    const GpuMaterial* material = nullptr;
    for (const Batch& batch : batches.batches()) {
        // The first drawable speaks for its whole batch in transparency, material and mirroring,
        // so the instances of a batch must agree on these.
        const Drawable& d = *batch.first;
        if (d.transparent != transparent) continue;
        const bool shadowed = shadows && batch.shadowed;
        const Program& wanted = madeProgram(d.material->textured, shadowed, view);
        // Materials are compared by address. Their uniforms belong to the program, so a change of
        // variant needs them set again even for the same material.
        if (&wanted != program || d.material != material) {
            program = &wanted;
            material = d.material;
            program->program.use();
            program->setMaterial(*material);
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

void DepthPass::draw(const BatchList& casters, const glm::mat4& sunViewProjection,
                     std::size_t first, std::size_t end) {
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(sunViewProjection));
    // Front faces alone cast: half the triangles of closed meshes, and no light leaks.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away from the sun, more on steep triangles, so lit surfaces do not shade
    // themselves. The mesh vertex shader adds its own bias on top.
    glPolygonOffset(1.5f, 2.0f);
    // With 10 batches, a range of 8 to 20 draws batches 8 and 9; a `first` at or past the end
    // draws nothing.
    end = std::min(end, casters.batches().size());
    for (std::size_t i = first; i < end; ++i)
        casters.draw(casters.batches()[i]);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace busway
