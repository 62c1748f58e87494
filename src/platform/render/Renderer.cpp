#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/device/QualitySettings.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneGather.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/gl/DrawBatches.h"
#include "platform/render/gl/FlarePass.h"
#include "platform/render/gl/GpuPassTimers.h"
#include "platform/render/gl/MaterialCache.h"
#include "platform/render/gl/MeshCache.h"
#include "platform/render/gl/MeshPass.h"
#include "platform/render/gl/SceneTarget.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/SkyPass.h"
#include "platform/render/ui/UiPainter.h"

namespace busway {
namespace {

// Casters this far beyond the shadow range towards the sun (tall buildings) still cast into it.
constexpr float kShadowReachBehind = 80.0f;
// Props this far beyond the shadow range may still cast into it.
constexpr float kPropShadowMargin = 10.0f;
// Fog starts at this share of the draw distance and is full at the draw distance.
constexpr float kFogStart = 0.35f;

struct PixelRect {
    int x, y, width, height;
};

PixelRect viewportRect(const glm::vec4& viewport, glm::ivec2 size) {
    const int x0 = std::clamp(static_cast<int>(std::lround(viewport.x * size.x)), 0, size.x);
    const int y0 = std::clamp(static_cast<int>(std::lround(viewport.y * size.y)), 0, size.y);
    const int x1 =
        std::clamp(static_cast<int>(std::lround((viewport.x + viewport.z) * size.x)), 0, size.x);
    const int y1 =
        std::clamp(static_cast<int>(std::lround((viewport.y + viewport.w) * size.y)), 0, size.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Flat sheets lying level (ground, road tiles, markings) have nothing under them to shade, yet
// would fill the whole shadow map; they only receive shadows.
bool liesFlat(const GpuMesh& mesh, const glm::mat4& model) {
    return mesh.flat && std::abs(glm::normalize(glm::vec3(model[1])).y) > 0.9f;
}

float aspectOf(glm::ivec2 size) {
    return static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
}

void countDraws(const BatchList& list, RenderStats& stats) {
    for (const Batch& batch : list.batches()) {
        stats.draws += 1;
        stats.triangles += static_cast<std::int64_t>(batch.first->mesh->indexCount / 3) *
                           static_cast<std::int64_t>(batch.count);
    }
}

}  // namespace

class Renderer::Frame {
  public:
    Frame() { glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_); }

    void render(Engine& engine, glm::ivec2 size);

    RenderStats stats_;
    std::unique_ptr<GpuPassTimers> gpuTimers_;  // only while someone looks at the GPU's times

  private:
    void prepareDrawables();
    // Leaves `view` without a shadow map when shadows are off or nothing casts one.
    void drawShadowMap(const QualityPreset& quality, glm::ivec2 sceneSize, MeshView& view);
    void drawView(const GatheredScene::View& v, glm::ivec2 sceneSize, bool first,
                  const QualityPreset& quality, MeshView view);

    GLint maxSamples_ = 0;
    MeshCache meshes_;
    MaterialCache materials_;
    MeshPass meshPass_;
    DepthPass depthPass_;
    SkyPass sky_;
    FlarePass flares_;
    SceneTarget target_;
    ShadowMap shadowMap_;
    BatchList viewBatches_;
    BatchList casterBatches_;
    GatheredScene scene_;
    std::vector<Drawable> drawables_;
    UiPainter ui_;
};

void Renderer::Frame::render(Engine& engine, glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const auto target = static_cast<GLuint>(bound);
    const QualityPreset& quality = QualitySettings::current();

    gatherScene(engine, engine.interpolationAlpha(), scene_);
    prepareDrawables();
    stats_.draws = 0;
    stats_.triangles = 0;
    GpuPassTimers* gpu = gpuTimers_.get();

    const glm::ivec2 sceneSize = glm::max(
        glm::ivec2(glm::round(glm::vec2(size) * std::clamp(quality.resolutionScale, 0.1f, 1.0f))),
        glm::ivec2(1));
    const int samples = std::min(quality.msaa, maxSamples_);
    MeshView view;
    {
        const PassTiming timing(stats_, RenderStats::kShadow, gpu);
        drawShadowMap(quality, sceneSize, view);
    }
    std::optional<PassTiming> sceneTiming(std::in_place, stats_, RenderStats::kScene, gpu);

    const bool direct = sceneSize == size && samples == 0;
    if (direct)
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    else
        target_.bind(sceneSize, samples);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    const Color clear =
        scene_.views.empty() ? Color(0, 0, 0, 1) : scene_.views[0].camera->clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    for (std::size_t i = 0; i < scene_.views.size(); ++i)
        drawView(scene_.views[i], sceneSize, i == 0, quality, view);
    if (!direct) target_.present(target, size);
    sceneTiming.reset();

    // The UI draws at full resolution over the scene, from a plain state.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    {
        const PassTiming timing(stats_, RenderStats::kUi, gpu);
        ui_.draw(engine, size);
    }
    if (gpu) gpu->endFrame();
}

void Renderer::Frame::prepareDrawables() {
    drawables_.clear();
    for (const GatheredScene::Mesh& m : scene_.meshes) {
        const GpuMesh* mesh = meshes_.get(m.renderer->mesh.name);
        if (!mesh) continue;
        const GpuMaterial& material = materials_.get(m.renderer->material.name);
        const glm::mat3 axes(m.model);
        const bool mirrored = glm::determinant(axes) < 0.0f;
        const bool transparent = material.colour.a * m.renderer->color.a < 0.99f;
        drawables_.push_back({mesh,
                              &material,
                              {m.model, m.renderer->color},
                              transformSphere(m.model, mesh->bounds),
                              m.renderer->castShadows && !liesFlat(*mesh, m.model),
                              mirrored,
                              transparent});
    }
    std::sort(drawables_.begin(), drawables_.end(), drawOrderLess);
}

void Renderer::Frame::drawShadowMap(const QualityPreset& quality, glm::ivec2 sceneSize,
                                    MeshView& view) {
    if (quality.shadowMapSize <= 0 || scene_.mainView < 0) return;
    const GatheredScene::View& main = scene_.views[scene_.mainView];
    const Camera& camera = *main.camera;
    const float range = std::min({Lighting::kShadowRange, quality.drawDistance, camera.farClip});
    const float aspect =
        aspectOf(sceneSize) * camera.viewport.z / std::max(camera.viewport.w, 1e-3f);
    const ViewVolume volume{main.position, main.rotation, camera.fieldOfView, aspect,
                            camera.nearClip};
    const glm::mat4 sun = fitSunShadow(volume, Lighting::sunDirection(), range, kShadowReachBehind,
                                       quality.shadowMapSize);
    // Props cast only near the shadowed range; beyond it their shadows have faded anyway.
    casterBatches_.build(drawables_, Frustum(sun), main.position,
                         std::min(range, quality.propDistance) + kPropShadowMargin, true);
    countDraws(casterBatches_, stats_);
    if (casterBatches_.batches().empty()) return;
    shadowMap_.bindForDrawing(quality.shadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    depthPass_.draw(casterBatches_, sun);
    view.shadowTexture = shadowMap_.texture();
    view.shadowRange = range;
    view.sunViewProjection = sun;
}

void Renderer::Frame::drawView(const GatheredScene::View& v, glm::ivec2 sceneSize, bool first,
                               const QualityPreset& quality, MeshView view) {
    const Camera& camera = *v.camera;
    const PixelRect rect = viewportRect(camera.viewport, sceneSize);
    if (rect.width <= 0 || rect.height <= 0) return;
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glEnable(GL_SCISSOR_TEST);
    const glm::vec3 clear(camera.clearColor);
    if (!first) {
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The far plane at the draw distance culls what the fog has hidden by then.
    const float reach = std::min(quality.drawDistance, camera.farClip);
    const glm::mat4 projection = camera.projectionMatrix(aspectOf(sceneSize), reach);
    view.viewProjection = projection * v.viewMatrix();
    view.fogColor = SkyPass::horizonFor(clear);
    view.fogStart = reach * kFogStart;
    view.fogEnd = reach;

    viewBatches_.build(drawables_, Frustum(view.viewProjection), v.position, quality.propDistance,
                       false);
    countDraws(viewBatches_, stats_);
    meshPass_.drawOpaque(viewBatches_, view);
    sky_.draw(projection, v.rotation, view.fogColor);
    meshPass_.drawTransparent(viewBatches_, view);
    flares_.draw(scene_.flares, view.viewProjection, v.position, v.rotation);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

Renderer::Renderer() : frame_(std::make_unique<Frame>()) {}

Renderer::~Renderer() = default;

void Renderer::render(Engine& engine, glm::ivec2 size) {
    frame_->render(engine, size);
}

const RenderStats& Renderer::stats() const {
    return frame_->stats_;
}

void Renderer::setGpuTiming(bool on) {
    if (on && !frame_->gpuTimers_)
        frame_->gpuTimers_ = std::make_unique<GpuPassTimers>(RenderStats::kPassCount);
    else if (!on)
        frame_->gpuTimers_.reset();
}

Picture Renderer::readPixels(glm::ivec2 size) {
    Picture image;
    image.width = std::max(size.x, 0);
    image.height = std::max(size.y, 0);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(row * image.height);
    if (image.rgba.empty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads from the bottom row up.
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* top = image.rgba.data() + y * row;
        std::swap_ranges(top, top + row, image.rgba.data() + (image.height - 1 - y) * row);
    }
    return image;
}

}  // namespace busway
