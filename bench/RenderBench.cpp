#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "app/ScenarioSteps.h"
#include "platform/core/Log.h"
#include "platform/device/QualitySettings.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"

namespace busway {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
// Frames drawn per run, the game advancing one frame between them; a fixed count, so every
// preset draws the very same views.
constexpr int kFrames = 240;

OffscreenContext& screen() {
    // One context for the process: each benchmark run draws into the same window.
    static OffscreenContext* context = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return new OffscreenContext(kScreen);
    }();
    return *context;
}

// The level as a player drives it: the objective dismissed, the intro skipped and the
// accelerator held, one second in, so the driving camera chases the bus through the town.
constexpr const char* kDriving =
    "run 1f\n"
    "click Level/Dialogs/Objective/Dialog/Window/OK\n"
    "click Level/Hud/Skip\n"
    "hold w\n"
    "run 1s\n";

std::unique_ptr<GameSession> startLevel(int level) {
    SessionOptions options;
    options.assetsDir =
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
    options.dataDir = (std::filesystem::temp_directory_path() / "busway-render-bench").string();
    std::filesystem::remove_all(options.dataDir);
    const std::string scene = "Level" + std::to_string(level);
    options.startScene = scene;
    auto session = std::make_unique<GameSession>(options);
    for (const char* key : {"level", "UnlockedLevel", "SelectedVehicle"})
        session->store().setInt(key, level);
    if (!session->start()) throw std::runtime_error(scene + " did not start");
    const ScenarioParseResult parsed = parseScenario(kDriving, "bench");
    std::ostringstream failures;
    ScenarioPlayer player(*session, "bench", failures);
    for (const ScenarioCommand& command : parsed.file.commands)
        if (!player.execute(command)) throw std::runtime_error(scene + ": " + failures.str());
    return session;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// Args: level, quality preset. glFinish makes each time the frame's whole cost, not just the
// cost of queueing it. Reports the median and 99th percentile frame in milliseconds.
void BM_RenderLevel(benchmark::State& state) {
    screen().makeCurrent();
    Log::setEcho(false);
    const int level = static_cast<int>(state.range(0));
    QualitySettings::setLevel(static_cast<int>(state.range(1)));
    std::unique_ptr<GameSession> session;
    try {
        session = startLevel(level);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Renderer renderer;
    for (int warm = 0; warm < 3; ++warm)
        renderer.render(session->engine(), kScreen);
    glFinish();
    std::vector<double> frames;
    for (auto _ : state) {
        session->frame();
        const auto start = std::chrono::steady_clock::now();
        renderer.render(session->engine(), kScreen);
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frames.push_back(took.count() * 1e3);
    }
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
    QualitySettings::setLevel(QualitySettings::kDefaultLevel);
}
BENCHMARK(BM_RenderLevel)
    ->Args({1, 2})
    ->Args({2, 2})
    ->Args({3, 0})
    ->Args({3, 2})
    ->Args({3, 4})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace busway
