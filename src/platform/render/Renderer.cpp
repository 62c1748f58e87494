#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/device/QualitySettings.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneGather.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/StillTracker.h"
#include "platform/render/gl/DrawBatches.h"
#include "platform/render/gl/DrawOrder.h"
#include "platform/render/gl/FlarePass.h"
#include "platform/render/gl/GpuPassTimers.h"
#include "platform/render/gl/MaterialCache.h"
#include "platform/render/gl/MeshCache.h"
#include "platform/render/gl/MeshPass.h"
#include "platform/render/gl/PresentPass.h"
#include "platform/render/gl/SceneTarget.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/SkyPass.h"
#include "platform/render/gl/ViewCache.h"
#include "platform/render/ui/UiPainter.h"

namespace busway {
namespace {

// Casters this far beyond the shadow range towards the sun (tall buildings) still cast into it.
constexpr float kShadowReachBehind = 80.0f;
// The sun's box moves in steps of this many metres: the kept map of what stands still is
// redrawn about once per step the camera travels.
constexpr float kShadowStep = 8.0f;
// Props this far beyond the shadow range may still cast into it.
constexpr float kPropShadowMargin = 10.0f;
// Fog starts at this share of the draw distance and is full at the draw distance.
constexpr float kFogStart = 0.35f;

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

// Where the list's batches split into `parts` runs of about the same triangles: parts + 1
// batch indices, from 0 to the batch count. A batch is never split.
std::vector<std::size_t> splitByTriangles(const BatchList& list, int parts) {
    const auto trianglesOf = [](const Batch& batch) {
        return static_cast<std::int64_t>(batch.mesh->indexCount / 3) * batch.count;
    };
    std::int64_t total = 0;
    for (const Batch& batch : list.batches())
        total += trianglesOf(batch);
    std::vector<std::size_t> starts{0};
    std::int64_t sum = 0;
    std::size_t at = 0;
    for (int part = 1; part < parts; ++part) {
        for (; at < list.batches().size() && parts * sum < part * total; ++at)
            sum += trianglesOf(list.batches()[at]);
        starts.push_back(at);
    }
    starts.push_back(list.batches().size());
    return starts;
}

// Where the batches' drawables fall in a `size`-texel map under `sun`.
MapArea mapAreaOf(const BatchList& list, const glm::mat4& sun, int size) {
    MapArea area;
    for (const Batch& batch : list.batches())
        for (std::size_t i = 0; i < batch.count; ++i) {
            const glm::mat4& model = list.instances()[batch.firstInstance + i].model;
            area = area.joined(
                mapAreaOf(sun, transformSphere(model, batch.mesh->bounds), size));
        }
    return area;
}

// The result of the last lookup by name, served again while the next name is the same: runs of
// drawables share a mesh or a material (a street of like tiles), and a name compares for less
// than it hashes. Names are looked at only within one frame's pass over the drawables.
template <class Found>
class LastLookup {
  public:
    template <class Look>
    Found get(std::string_view name, Look&& look) {
        if (!held_ || name != name_) {
            found_ = look(name);
            name_ = name;
            held_ = true;
        }
        return found_;
    }

  private:
    std::string_view name_;
    Found found_{};
    bool held_ = false;
};

// Of the batches from `first` up to `end`, or all of them.
void countDraws(const BatchList& list, RenderStats& stats, std::size_t first = 0,
                std::size_t end = ~std::size_t{0}) {
    end = std::min(end, list.batches().size());
    for (std::size_t at = first; at < end; ++at) {
        const Batch& batch = list.batches()[at];
        stats.draws += 1;
        stats.triangles += static_cast<std::int64_t>(batch.mesh->indexCount / 3) *
                           static_cast<std::int64_t>(batch.count);
    }
}

}  // namespace

class Renderer::Frame {
  public:
    explicit Frame(UiPainter& ui) : ui_(ui) { glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_); }

    void render(Engine& engine, glm::ivec2 size);

    RenderStats stats_;
    std::unique_ptr<GpuPassTimers> gpuTimers_;  // only while someone looks at the GPU's times

  private:
    // Leaves a plain state for the UI over the whole of `target`.
    static void prepareForUi(GLuint target, glm::ivec2 size);
    void prepareDrawables();
    // Leaves `view` without a shadow map when shadows are off or nothing casts one.
    void drawShadowMap(const QualityPreset& quality, MeshView& view);
    // Redraws the kept map when it must be, or draws part of the next one while the sun's box
    // steps on; returns the sun's box the frame's shadows are drawn in.
    glm::mat4 updateKeptShadowMap(const QualityPreset& quality, const glm::mat4& sun,
                                  const glm::vec3& eye, float propReach, std::uint32_t layers);
    void drawKeptCasters(const glm::mat4& sun, std::size_t first, std::size_t end);
    // Into `rect` of the bound framebuffer, shaped for a screen of `screen` pixels; `clear`
    // clears the rectangle first. With a `band` (rows of `rect`, from its bottom), only those
    // rows are drawn, and only what they show.
    void drawView(const GatheredScene::View& v, PixelRect rect, glm::ivec2 screen, bool clear,
                  const QualityPreset& quality, MeshView view,
                  std::optional<PixelRect> band = std::nullopt);
    // Cameras with a refresh rate: redrawn into their kept pictures when due, a band a frame,
    // then shown. A band waits while the frame already redraws the kept shadow map.
    void presentCachedViews(double now, glm::ivec2 size, GLuint target,
                            const QualityPreset& quality, const MeshView& view);

    // Waits for the frame's drawing to finish and lets its time steer the next frame's scale.
    void measureFrame(std::chrono::steady_clock::time_point start, float highest, float lowest);

    GLint maxSamples_ = 0;
    DynamicResolution dynamic_;
    MeshCache meshes_;
    MaterialCache materials_;
    MeshPass meshPass_;
    DepthPass depthPass_;
    SkyPass sky_;
    FlarePass flares_;
    PresentPass presentPass_;
    SceneTarget target_;
    ViewCache cachedViews_;
    ShadowMap shadowMap_;
    BatchList viewBatches_;
    DetailMemory mainViewDetail_;  // the main view's far and near meshes of the last frame
    BatchList casterBatches_;
    BatchList keptCasterBatches_;
    StillTracker still_;
    glm::mat4 keptSun_{0.0f};  // the sun's box the kept shadow map was drawn in
    int keptSize_ = 0;
    bool keptAny_ = false;      // the kept map holds casters
    int framesSinceKept_ = 0;
    // While the sun's box steps on, the next kept map is gathered and cleared in one frame,
    // drawn over the next kNextParts frames, a like share of its casters' triangles each, and
    // taken into use in the frame after; the last box holds until then: no frame draws it all.
    static constexpr int kNextParts = 4;
    static_assert(ViewCache::kMostFramesWaited >= kNextParts + 2,
                  "a kept view's part may wait out the next kept map");
    int nextPart_ = -1;  // the next part of it to draw; -1 while none is under way
    glm::mat4 nextSun_{0.0f};
    std::vector<std::size_t> nextStarts_;  // the first batch of each part, and the end
    bool keptMapBusy_ = false;        // this frame draws into a kept map
    GatheredScene scene_;
    std::vector<Drawable> drawables_;
    DrawOrder drawOrder_;
    UiPainter& ui_;
};

void Renderer::Frame::render(Engine& engine, glm::ivec2 size) {
    const auto start = std::chrono::steady_clock::now();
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

    const float highest = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
    const float lowest = std::clamp(quality.minResolutionScale, 0.1f, highest);
    const float scale =
        dynamic_.scale() > 0.0f ? std::clamp(dynamic_.scale(), lowest, highest) : highest;
    const glm::ivec2 sceneSize =
        glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
    const int samples = std::min(quality.msaa, maxSamples_);
    MeshView view;
    {
        const PassTiming timing(stats_, RenderStats::kShadow, gpu);
        drawShadowMap(quality, view);
    }
    std::optional<PassTiming> sceneTiming(std::in_place, stats_, RenderStats::kScene, gpu);

    // The window has no depth buffer: views are drawn into the scene target, at any scale, and
    // presented. A frame with no camera drawn each frame (only the UI, or kept views) has no
    // picture to present: it is cleared in place.
    const bool drawsViews = std::any_of(scene_.views.begin(), scene_.views.end(),
                                        [](const auto& v) { return v.camera->refreshRate <= 0.0f; });
    if (drawsViews)
        target_.bind(sceneSize, samples);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, target);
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
    bool first = true;
    for (const GatheredScene::View& v : scene_.views) {
        if (v.camera->refreshRate > 0.0f) continue;
        drawView(v, viewportRect(v.camera->viewport, sceneSize), sceneSize, !first, quality,
                 view);
        first = false;
    }
    if (drawsViews) target_.present(presentPass_, target, {0, 0, size.x, size.y});
    presentCachedViews(engine.clock().realTime, size, target, quality, view);
    sceneTiming.reset();

    // The UI draws at full resolution over the scene.
    prepareForUi(target, size);
    {
        const PassTiming timing(stats_, RenderStats::kUi, gpu);
        ui_.draw(engine, size);
    }
    if (gpu) gpu->endFrame();
    if (lowest < highest) measureFrame(start, highest, lowest);
}

void Renderer::Frame::prepareForUi(GLuint target, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::Frame::measureFrame(std::chrono::steady_clock::time_point start, float highest,
                                   float lowest) {
    // The rasteriser works behind the calls: the frame is done when its fence is passed. A
    // software rasteriser finishes a frame before it can be shown anyway, so the wait costs
    // nothing there.
    constexpr GLuint64 kLongestWait = 1'000'000'000;  // ns
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWait);
    glDeleteSync(fence);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    dynamic_.update(took.count(), highest, lowest);
}

void Renderer::Frame::prepareDrawables() {
    drawables_.clear();
    still_.beginFrame();
    LastLookup<const GpuMesh*> lastMesh;
    LastLookup<const GpuMaterial*> lastMaterial;
    const auto meshNamed = [this](std::string_view name) { return meshes_.get(name); };
    const auto materialNamed = [this](std::string_view name) { return &materials_.get(name); };
    for (const GatheredScene::Mesh& m : scene_.meshes) {
        const GpuMesh* mesh = lastMesh.get(m.renderer->mesh.name, meshNamed);
        if (!mesh) continue;
        const bool casts = m.renderer->castShadows && !liesFlat(*mesh, m.model);
        // Meshes lie on even addresses: the low bit is free to say whether it casts.
        const StillTracker::Seen seen = still_.observe(
            m.renderer, reinterpret_cast<std::uintptr_t>(mesh) | (casts ? 1u : 0u), m.model);
        const GpuMaterial& material = *lastMaterial.get(m.renderer->material.name, materialNamed);
        const glm::mat3 axes(m.model);
        const bool mirrored = glm::determinant(axes) < 0.0f;
        const bool transparent = material.colour.a * m.renderer->color.a < 0.99f;
        drawables_.push_back({mesh,
                              &material,
                              {m.model, m.renderer->color},
                              transformSphere(m.model, mesh->bounds),
                              casts,
                              mirrored,
                              transparent,
                              m.renderer->layerBit(),
                              seen.still,
                              seen.kept,
                              m.renderer});
    }
    drawOrder_.sort(drawables_);
}

void Renderer::Frame::drawShadowMap(const QualityPreset& quality, MeshView& view) {
    if (quality.shadowMapSize <= 0 || scene_.mainView < 0) return;
    const GatheredScene::View& main = scene_.views[scene_.mainView];
    const Camera& camera = *main.camera;
    const float range = std::min({Lighting::kShadowRange, quality.drawDistance, camera.farClip});
    const glm::mat4 sun =
        fitSunShadow(main.position, Lighting::sunDirection(), range, kShadowReachBehind,
                     kShadowStep);
    const auto layers = static_cast<std::uint32_t>(camera.cullingMask);
    // Props cast only near the shadowed range; beyond it their shadows have faded anyway.
    const float propReach = std::min(range, quality.propDistance) + kPropShadowMargin;
    const glm::mat4 shown = updateKeptShadowMap(quality, sun, main.position, propReach, layers);
    casterBatches_.build(drawables_, Frustum(shown), main.position, propReach,
                         BatchPass::MovingCasters, layers);
    countDraws(casterBatches_, stats_);
    if (!keptAny_ && casterBatches_.batches().empty()) return;
    shadowMap_.bindForDrawing(quality.shadowMapSize, keptAny_,
                              mapAreaOf(casterBatches_, shown, quality.shadowMapSize));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    depthPass_.draw(casterBatches_, shown, 0, casterBatches_.batches().size());
    view.shadowTexture = shadowMap_.texture();
    view.shadowRange = range;
    view.sunViewProjection = shown;
}

glm::mat4 Renderer::Frame::updateKeptShadowMap(const QualityPreset& quality, const glm::mat4& sun,
                                               const glm::vec3& eye, float propReach,
                                               std::uint32_t layers) {
    // The kept map serves while the camera moves about a step, so its props reach a step
    // further.
    const float keptReach = propReach + kShadowStep;
    // The eye stays within the last box's range for a few metres past a step (see
    // fitSunShadow), and the kept casters are the same in both boxes: the next map can be drawn
    // over a few frames while the last one is shown.
    const bool keptHolds = quality.shadowMapSize == keptSize_ && still_.keptUnchanged();
    ++framesSinceKept_;
    keptMapBusy_ = false;
    if (nextPart_ >= 0 && keptHolds && sun == nextSun_) {
        keptMapBusy_ = true;
        if (nextPart_ < static_cast<int>(nextStarts_.size()) - 1) {
            shadowMap_.bindNextForDrawing(quality.shadowMapSize, false);
            drawKeptCasters(sun, nextStarts_[nextPart_], nextStarts_[nextPart_ + 1]);
            countDraws(keptCasterBatches_, stats_, nextStarts_[nextPart_],
                       nextStarts_[nextPart_ + 1]);
            ++nextPart_;
            return keptSun_;
        }
        // Wholly drawn: taken into use in a frame of its own, as the looked-up map then copies
        // all of it, which costs about as much as a part.
        nextPart_ = -1;
        shadowMap_.keepNext();
        keptSun_ = sun;
        keptAny_ = !keptCasterBatches_.batches().empty();
        return sun;
    }
    if (nextPart_ < 0 && keptHolds && keptSun_ != glm::mat4(0.0f) && sun != keptSun_) {
        keptMapBusy_ = true;
        nextSun_ = sun;
        keptCasterBatches_.build(drawables_, Frustum(sun), eye, keptReach, BatchPass::KeptCasters,
                                 layers);
        nextStarts_ = splitByTriangles(keptCasterBatches_, kNextParts);
        shadowMap_.bindNextForDrawing(quality.shadowMapSize, true);
        nextPart_ = 0;
        return keptSun_;
    }
    nextPart_ = -1;
    // Casters that came to a stand join the kept map too, at most once per kStillFrames.
    const bool newlyStill = std::any_of(drawables_.begin(), drawables_.end(), [](const auto& d) {
        return d.castShadows && d.still && !d.kept;
    });
    if (sun == keptSun_ && keptHolds &&
        !(newlyStill && framesSinceKept_ >= StillTracker::kStillFrames))
        return sun;
    framesSinceKept_ = 0;
    keptMapBusy_ = true;
    if (sun == keptSun_ && keptHolds) {
        // Nothing the map holds changed: only the newcomers are drawn over it.
        for (Drawable& d : drawables_)
            d.kept = d.still && !d.kept;
        keptCasterBatches_.build(drawables_, Frustum(sun), eye, keptReach,
                                 BatchPass::KeptCasters, layers);
        still_.keepStillOnes();
        for (Drawable& d : drawables_)
            d.kept = d.still;
        shadowMap_.bindKeptForAdding(quality.shadowMapSize,
                                     mapAreaOf(keptCasterBatches_, sun, quality.shadowMapSize));
        drawKeptCasters(sun, 0, keptCasterBatches_.batches().size());
        countDraws(keptCasterBatches_, stats_);
        keptAny_ = keptAny_ || !keptCasterBatches_.batches().empty();
        return sun;
    }
    still_.keepStillOnes();
    for (Drawable& d : drawables_)
        d.kept = d.still;
    keptCasterBatches_.build(drawables_, Frustum(sun), eye, keptReach, BatchPass::KeptCasters,
                             layers);
    shadowMap_.bindKeptForDrawing(quality.shadowMapSize);
    drawKeptCasters(sun, 0, keptCasterBatches_.batches().size());
    countDraws(keptCasterBatches_, stats_);
    keptSun_ = sun;
    keptSize_ = quality.shadowMapSize;
    keptAny_ = !keptCasterBatches_.batches().empty();
    return sun;
}

void Renderer::Frame::drawKeptCasters(const glm::mat4& sun, std::size_t first, std::size_t end) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    depthPass_.draw(keptCasterBatches_, sun, first, end);
}

void Renderer::Frame::presentCachedViews(double now, glm::ivec2 size, GLuint target,
                                         const QualityPreset& quality, const MeshView& view) {
    for (const GatheredScene::View& v : scene_.views) {
        if (v.camera->refreshRate <= 0.0f) continue;
        const PixelRect rect = viewportRect(v.camera->viewport, size);
        if (rect.width <= 0 || rect.height <= 0) continue;
        if (const auto part = cachedViews_.nextPart(*v.camera, {rect.width, rect.height},
                                                    {v.position, v.rotation}, now,
                                                    keptMapBusy_)) {
            const GatheredScene::View posed{v.camera, part->pose.position, part->pose.rotation};
            glDepthMask(GL_TRUE);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            drawView(posed, {0, 0, rect.width, rect.height}, size, true, quality, view,
                     part->band);
        }
        cachedViews_.present(*v.camera, presentPass_, target, rect);
    }
    cachedViews_.endFrame();
}

void Renderer::Frame::drawView(const GatheredScene::View& v, PixelRect rect, glm::ivec2 screen,
                               bool clear, const QualityPreset& quality, MeshView view,
                               std::optional<PixelRect> band) {
    const Camera& camera = *v.camera;
    if (rect.width <= 0 || rect.height <= 0) return;
    glViewport(rect.x, rect.y, rect.width, rect.height);
    const PixelRect drawn = band ? PixelRect{rect.x, rect.y + band->y, rect.width, band->height}
                                 : rect;
    glScissor(drawn.x, drawn.y, drawn.width, drawn.height);
    glEnable(GL_SCISSOR_TEST);
    const glm::vec3 clearColor(camera.clearColor);
    if (clear) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The far plane at the draw distance culls what the fog has hidden by then.
    const float reach = std::min(quality.drawDistance, camera.farClip);
    const glm::mat4 projection = camera.projectionMatrix(aspectOf(screen), reach);
    view.viewProjection = projection * v.viewMatrix();
    view.fogColor = SkyPass::horizonFor(clearColor);
    view.fogStart = reach * kFogStart;
    view.fogEnd = reach;

    // Small props that would hide the camera's subject are left out (their shadows stay).
    const SightLine sight{v.position,
                          v.position + v.rotation * glm::vec3(0.0f, 0.0f, camera.subjectDistance)};
    // Meshes that look small are drawn simpler, or not at all when they would cover a pixel.
    const bool main = scene_.mainView >= 0 && &v == &scene_.views[scene_.mainView];
    const float shadowDepth = view.shadowTexture != 0 ? view.shadowRange : 0.0f;
    const ViewDetail detail{projection[1][1], main ? &mainViewDetail_ : nullptr,
                            v.rotation * glm::vec3(0.0f, 0.0f, 1.0f), shadowDepth};
    const Frustum visible(band ? bandOfView(view.viewProjection, rect.height, *band)
                               : view.viewProjection);
    viewBatches_.build(drawables_, visible, v.position, quality.propDistance,
                       BatchPass::View, static_cast<std::uint32_t>(camera.cullingMask), sight,
                       detail);
    countDraws(viewBatches_, stats_);
    meshPass_.drawOpaque(viewBatches_, view);
    sky_.draw(projection, v.rotation, view.fogColor);
    meshPass_.drawTransparent(viewBatches_, view);
    flares_.draw(scene_.flares, view.viewProjection, v.position, v.rotation);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

Renderer::Renderer() : ui_(std::make_unique<UiPainter>()) {}

Renderer::~Renderer() = default;

Renderer::Frame& Renderer::frame() {
    if (!frame_) frame_ = std::make_unique<Frame>(*ui_);
    return *frame_;
}

void Renderer::render(Engine& engine, glm::ivec2 size) {
    // Until a scene shows a camera (the terms, a menu of buttons), a frame is its UI over black
    // and the scene's passes are not made yet: their programs would cost the first frames.
    if (!frame_) {
        GatheredScene scene;
        gatherScene(engine, engine.interpolationAlpha(), scene);
        if (scene.views.empty()) {
            size = glm::max(size, glm::ivec2(1));
            clearForUi(Color(0, 0, 0, 1), size);
            ui_->draw(engine, size);
            return;
        }
    }
    frame().render(engine, size);
}

void Renderer::renderTitle(const std::string& title, glm::ivec2 size) {
    constexpr float kTitleSize = 96.0f;  // layout pixels
    size = glm::max(size, glm::ivec2(1));
    // A default camera's sky colour, cleared: the text's is the only program the window's
    // first frame waits for.
    clearForUi(Camera().clearColor, size);
    ui_->drawTitle(title, kTitleSize, size);
}

void Renderer::clearForUi(const glm::vec4& colour, glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(colour.r, colour.g, colour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

const RenderStats& Renderer::stats() const {
    static const RenderStats none;
    return frame_ ? frame_->stats_ : none;
}

void Renderer::setGpuTiming(bool on) {
    if (on && !frame().gpuTimers_)
        frame().gpuTimers_ = std::make_unique<GpuPassTimers>(RenderStats::kPassCount);
    else if (!on && frame_)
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
