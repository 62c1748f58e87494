// What sound costs: making every synthesised clip (once per process, at start-up; it has to stay
// well under 100 ms), and mixing one device buffer on the audio thread.
#include <benchmark/benchmark.h>

#include <vector>

#include "art/sound/GameSounds.h"
#include "platform/audio/Mixer.h"

namespace busway {
namespace {

void BM_MakeGameSounds(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(makeGameSounds());
}
BENCHMARK(BM_MakeGameSounds)->Unit(benchmark::kMillisecond);

// A busy level: the engine, music, a siren and some one-shots, each voice resampled.
void BM_MixDeviceBuffer(benchmark::State& state) {
    const std::vector<ClipData> clips = makeGameSounds();
    const auto voices = static_cast<int>(state.range(0));
    Mixer mixer(48000);
    for (int v = 0; v < voices; ++v)
        mixer.play(v + 1, &clips[v % clips.size()], true, 0.3f, 0.8f + 0.05f * v);
    constexpr int kFrames = 1024;
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
}  // namespace busway
