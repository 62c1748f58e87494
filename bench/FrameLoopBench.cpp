#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"

namespace busway {
namespace {

struct Spinner : Script {
    BUSWAY_COMPONENT(Spinner)
    int ticks = 0;
    void onFrame() override { ++ticks; }
};

// Scripts that have no hooks cost nothing per frame; this one shows the frame loop's own overhead.
struct Idle : Script {
    BUSWAY_COMPONENT(Idle)
};

// 10,000 scripted objects under 100 parents; reports the cost per onFrame call.
void BM_FrameTickPerScript(benchmark::State& state) {
    SettingsStore store;
    Engine engine(store);
    Scene& scene = *engine.activeScene();
    const int objects = static_cast<int>(state.range(0));
    for (int group = 0; group < 100; ++group) {
        SceneObject& parent = scene.createObject("Group" + std::to_string(group));
        parent.addComponent<Idle>();
        for (int i = 0; i < objects / 100; ++i)
            scene.createObject("Spinner", &parent.transform()).addComponent<Spinner>();
    }
    engine.frame(1.0 / 60.0);
    for (auto _ : state)
        engine.frame(1.0 / 60.0);
    state.counters["ns_per_hook"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameTickPerScript)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace busway
