#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Fingers.h"
#include "app/GameSession.h"
#include "app/Scenario.h"
#include "app/ScenarioSteps.h"
#include "missions/HotelParkingScript.h"
#include "missions/ParkingPositionScript.h"
#include "missions/TrafficStop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/QualitySettings.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/scenefile/BuildList.h"

namespace busway {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
// Frames drawn per run: a fixed count, so every preset draws the very same views.
constexpr int kFrames = 240;
// The frame rate aimed at: each drawn frame moves the game on by as much as it would in play,
// so what is redrawn a few times a second costs its real share.
constexpr double kFrameRate = 120.0;
// Game frames played before timing starts: the bus is under way by then. The last kWarmUp of
// them are drawn untimed, as a player's renderer has drawn the level since its intro: what is
// made once (shader variants, textures, the kept shadow map) is made by then.
constexpr int kRunUp = 300;
constexpr int kWarmUp = 60;

// BUSWAY_BENCH_ASSETS points an older build at the assets it was made with, for comparisons.
std::string assetsDir() {
    if (const char* dir = std::getenv("BUSWAY_BENCH_ASSETS")) return dir;
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

OffscreenContext& screen() {
    // One context for the process: each benchmark run draws into the same window.
    static OffscreenContext* context = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return new OffscreenContext(kScreen);
    }();
    return *context;
}

// The level as a player starts it: the objective dismissed and the intro skipped.
constexpr const char* kStartDriving =
    "run 1f\n"
    "click Level/Dialogs/Objective/Dialog/Window/OK\n"
    "click Level/Hud/Skip\n";

std::unique_ptr<GameSession> startLevel(int level) {
    SessionOptions options;
    options.assetsDir = assetsDir();
    options.dataDir = (std::filesystem::temp_directory_path() / "busway-render-bench").string();
    std::filesystem::remove_all(options.dataDir);
    const std::string scene = "Level" + std::to_string(level);
    options.startScene = scene;
    options.frameRate = kFrameRate;
    auto session = std::make_unique<GameSession>(options);
    for (const char* key : {"level", "UnlockedLevel", "SelectedVehicle"})
        session->store().setInt(key, level);
    if (!session->start()) throw std::runtime_error(scene + " did not start");
    const ScenarioParseResult parsed = parseScenario(kStartDriving, "bench");
    std::ostringstream failures;
    ScenarioPlayer player(*session, "bench", failures);
    for (const ScenarioCommand& command : parsed.file.commands)
        if (!player.execute(command)) throw std::runtime_error(scene + ": " + failures.str());
    return session;
}

// Where the bus drives while frames are timed: the first bay that waits for it (its marker, the
// first child, shows), else the hotel's arrival bay or a traffic car to pull over, else the end of
// the level's route (the stunt park's finish).
std::string firstGoal(const Engine& engine) {
    for (const ParkingPositionScript* stop : engine.findAllOfType<ParkingPositionScript>()) {
        const SceneObject& bay = stop->object();
        if (bay.transform().childCount() > 0 &&
            bay.transform().child(0).object().activeInHierarchy())
            return pathOf(bay);
    }
    if (const auto* hotel = engine.findOfType<HotelParkingScript>()) return pathOf(hotel->object());
    if (const auto* car = engine.findOfType<TrafficStop>()) return pathOf(car->object());
    if (const SceneObject* route = engine.find("Route"); route && route->transform().childCount())
        return pathOf(route->transform().child(route->transform().childCount() - 1).object());
throw std::runtime_error("nothing for the bus to drive to");
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameTimes {
    std::vector<double> wallMs;  // each frame's whole cost: glFinish waits for the rasteriser
    std::vector<double> mainMs;  // the CPU time of the thread that submits the frame
    std::vector<double> draws;   // instanced mesh draws, shadow passes and cached views included
    std::vector<double> triangles;
};

// The autopilot drives the bus towards its first stop on the player's controls; after the run-up
// every frame is drawn and timed. The autopilot owns the frame loop, so
// the frames are drawn inside its callback and the benchmark's iterations report them after.
FrameTimes driveAndDraw(GameSession& session, Renderer& renderer) {
    Engine& engine = session.engine();
    FrameTimes times;
    int played = 0;
    auto frame = [&] {
        if (static_cast<int>(times.wallMs.size()) >= kFrames) return false;
        session.frame();
        if (++played <= kRunUp) {
            if (played > kRunUp - kWarmUp) renderer.render(engine, kScreen);
            return true;
        }
        const double cpuStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        renderer.render(engine, kScreen);
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        times.wallMs.push_back(took.count() * 1e3);
        times.mainMs.push_back((threadSeconds() - cpuStart) * 1e3);
        times.draws.push_back(renderer.stats().draws);
        times.triangles.push_back(static_cast<double>(renderer.stats().triangles));
        return true;
    };
    Fingers fingers(engine);
    Autopilot(engine, fingers, frame).driveTo(firstGoal(engine));
    while (frame()) {
    }
    return times;
}

// Args: level, quality preset. Reports the median, 99th percentile and worst frame in
// milliseconds, the main thread's share of the frame time (the rest is the rasteriser's threads
// working while it waits), and the median mesh draws and triangles submitted per frame.
void BM_RenderLevel(benchmark::State& state) {
    screen().makeCurrent();
    Log::setEcho(false);
    const int level = static_cast<int>(state.range(0));
    QualitySettings::setLevel(static_cast<int>(state.range(1)));
    FrameTimes times;
    try {
        std::unique_ptr<GameSession> session = startLevel(level);
        Renderer renderer;
        times = driveAndDraw(*session, renderer);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        QualitySettings::setLevel(QualitySettings::kDefaultLevel);
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(times.wallMs[next % times.wallMs.size()] * 1e-3);
        ++next;
    }
    const std::vector<double>& wall = times.wallMs;
    state.counters["median_ms"] = percentile(wall, 0.5);
    state.counters["p99_ms"] = percentile(wall, 0.99);
    state.counters["worst_ms"] = *std::max_element(wall.begin(), wall.end());
    state.counters["main_ms"] = percentile(times.mainMs, 0.5);
    state.counters["main_share"] =
        std::accumulate(times.mainMs.begin(), times.mainMs.end(), 0.0) /
        std::accumulate(wall.begin(), wall.end(), 0.0);
    state.counters["draws"] = percentile(times.draws, 0.5);
    state.counters["triangles"] = percentile(times.triangles, 0.5);
    QualitySettings::setLevel(QualitySettings::kDefaultLevel);
}

// Every "LevelN" of the build list at every preset, so a new level is measured with the rest.
const bool registered = [] {
    std::vector<std::string> errors;
    for (const std::string& scene : loadBuildList(assetsDir(), errors)) {
        if (scene.rfind("Level", 0) != 0) continue;
        const int level = std::atoi(scene.c_str() + 5);
        if (level <= 0) continue;
        for (int preset = 0; preset < QualitySettings::kLevelCount; ++preset)
            benchmark::RegisterBenchmark("BM_RenderLevel", BM_RenderLevel)
                ->Args({level, preset})
                ->Iterations(kFrames)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace busway
