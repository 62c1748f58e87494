#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "art/GameArt.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/QualitySettings.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"

namespace busway {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr float kCrossStreets[] = {55.0f, 155.0f};

// A town like the levels': a main street with two cross streets, pavements, 80 buildings with
// fences behind them, 100 trees, lamps with flares, parked cars, a bus on its wheels and 20
// people; 600 mesh renderers seen from a chase camera behind the bus.
class Town {
  public:
    Town() : engine_(store_) { build(); }

    Engine& engine() { return engine_; }
    int meshCount() const { return meshes_; }

  private:
    SceneObject& place(const char* name, const glm::vec3& position, float yaw = 0.0f,
                       SceneObject* parent = nullptr) {
        SceneObject& o =
            engine_.activeScene()->createObject(name, parent ? &parent->transform() : nullptr);
        o.transform().setLocalPosition(position);
        o.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
        return o;
    }
    SceneObject& drawn(const char* mesh, const char* material, const glm::vec3& position,
                       const glm::vec3& scale = glm::vec3(1.0f), float yaw = 0.0f,
                       SceneObject* parent = nullptr) {
        SceneObject& o = place(mesh, position, yaw, parent);
        o.transform().setLocalScale(scale);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.mesh.name = mesh;
        r.material.name = material;
        ++meshes_;
        return o;
    }
    // Ten-metre tiles with a pavement on each side; the main street holds the junctions.
    void street(bool alongZ, float across, float from, int tiles) {
        for (int i = 0; i < tiles; ++i) {
            const float along = from + 10.0f * static_cast<float>(i) + 5.0f;
            if (!alongZ && along == 0.0f) continue;
            const glm::vec3 centre =
                alongZ ? glm::vec3(across, 0, along) : glm::vec3(along, 0, across);
            if (alongZ && (along == kCrossStreets[0] || along == kCrossStreets[1])) {
                drawn("mesh/road_junction", "material/junction", centre);
                continue;
            }
            drawn("mesh/road_straight", "material/road", centre, glm::vec3(1.0f),
                  alongZ ? 0.0f : 90.0f);
            for (const float side : {-6.5f, 6.5f}) {
                const glm::vec3 offset =
                    alongZ ? glm::vec3(side, 0.1f, 0) : glm::vec3(0, 0.1f, side);
                drawn("mesh/box", "material/pavement", centre + offset,
                      alongZ ? glm::vec3(3, 0.2f, 10) : glm::vec3(10, 0.2f, 3));
            }
        }
    }
    void build() {
        drawn("mesh/plane", "material/grass", {0, -0.02f, 100}, {600, 1, 600});
        street(true, 0.0f, -50.0f, 30);
        for (const float z : kCrossStreets)
            street(false, z, -105.0f, 21);
        const char* kinds[] = {"mesh/house", "mesh/shop", "mesh/office"};
        for (int i = 0; i < 80; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            const float z = -40.0f + 12.0f * static_cast<float>(i / 2);
            drawn(kinds[i % 3], i % 3 ? "material/plaster" : "material/brick", {side * 16.0f, 0, z},
                  glm::vec3(1.0f), side > 0 ? -90.0f : 90.0f);
            drawn("mesh/fence", "material/paint_white", {side * 23.0f, 0, z}, glm::vec3(1.0f),
                  90.0f);
        }
        for (int i = 0; i < 100; ++i) {
            const float x = (i % 2 ? 1.0f : -1.0f) * (24.0f + static_cast<float>(i % 7) * 4.0f);
            drawn("mesh/tree", "material/leaves", {x, 0, -45.0f + 3.0f * static_cast<float>(i)},
                  glm::vec3(1.0f + static_cast<float>(i % 3) * 0.3f), static_cast<float>(i * 37));
        }
        for (int i = 0; i < 40; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            SceneObject& lamp =
                drawn("mesh/street_lamp", "material/metal",
                      {side * 7.5f, 0.2f, -45.0f + 12.0f * static_cast<float>(i / 2)});
            place("Light", {0, 5, 0}, 0.0f, &lamp).addComponent<LensFlare>().color =
                Color(1.0f, 0.85f, 0.6f, 1.0f);
        }
        SceneObject& bus = drawn("mesh/bus_1", "material/paint_yellow", {2.5f, 0, -30});
        for (const glm::vec3 wheel : {glm::vec3(-1.2f, 0.5f, 3.0f), glm::vec3(1.2f, 0.5f, 3.0f),
                                      glm::vec3(-1.2f, 0.5f, -3.0f), glm::vec3(1.2f, 0.5f, -3.0f)})
            drawn("mesh/bus_wheel", "material/rubber", wheel, glm::vec3(1.0f), 0.0f, &bus);
        for (int i = 0; i < 10; ++i) {
            SceneObject& car = drawn("mesh/car", "material/paint_blue",
                                     {-2.5f, 0, 10.0f + 20.0f * static_cast<float>(i)});
            for (const glm::vec3 wheel :
                 {glm::vec3(-0.8f, 0.35f, 1.3f), glm::vec3(0.8f, 0.35f, 1.3f),
                  glm::vec3(-0.8f, 0.35f, -1.3f), glm::vec3(0.8f, 0.35f, -1.3f)})
                drawn("mesh/car_wheel", "material/rubber", wheel, glm::vec3(1.0f), 0.0f, &car);
        }
        for (int i = 0; i < 20; ++i)
            drawn("mesh/person", "material/cloth",
                  {(i % 2 ? 1.0f : -1.0f) * 6.0f, 0.2f, -20.0f + 4.0f * static_cast<float>(i)},
                  glm::vec3(1.0f), static_cast<float>(i * 50));
        for (int i = 0; i < 20; ++i)
            drawn(i % 2 ? "mesh/traffic_cone" : "mesh/barrier", "material/paint_red",
                  {-4.0f + 0.5f * static_cast<float>(i % 4), 0,
                   60.0f + 2.0f * static_cast<float>(i)});
        SceneObject& eye = place("Camera", {2.5f, 5.0f, -42.0f});
        eye.transform().setLocalEulerAngles({12.0f, 0.0f, 0.0f});
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
        engine_.frame(1.0 / 60.0);
    }

    SettingsStore store_;
    Engine engine_;
    int meshes_ = 0;
};

OffscreenContext& screen() {
    // One context for the process: each benchmark run draws into the same window.
    static OffscreenContext* context = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return new OffscreenContext(kScreen);
    }();
    return *context;
}

// One frame of the town at 1280x720 for the quality preset given; glFinish makes the time the
// frame's whole cost, not just the cost of queueing it.
void BM_RenderTown(benchmark::State& state) {
    screen().makeCurrent();
    registerPlaceholderAssets();
    registerGameArt();
    QualitySettings::setLevel(static_cast<int>(state.range(0)));
    Town town;
    Renderer renderer;
    for (int warm = 0; warm < 3; ++warm)
        renderer.render(town.engine(), kScreen);
    glFinish();
    for (auto _ : state) {
        renderer.render(town.engine(), kScreen);
        glFinish();
    }
    state.counters["meshes"] = town.meshCount();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    QualitySettings::setLevel(QualitySettings::kDefaultLevel);
}
BENCHMARK(BM_RenderTown)
    ->Arg(0)
    ->Arg(2)
    ->Arg(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace busway
