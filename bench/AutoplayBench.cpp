// The cost of one headless frame of each level while it is being driven: the level loaded through
// GameSession as a player starts it, the objective and intro dismissed, the accelerator held.
// Levels come from the build list of $BUSWAY_ASSETS (default: ./assets, so run from the
// repository root). The sim/wall counter is simulated seconds per wall second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Fingers.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scenefile/BuildList.h"
#include "state/StoreKeys.h"

namespace busway {
namespace {

// 30 simulated seconds: well inside every level's time limit.
constexpr int kFrames = 1800;

std::string assetsDir() {
    const char* given = std::getenv("BUSWAY_ASSETS");
    return given ? given : "assets";
}

void press(GameSession& session, Fingers& fingers, const std::string& path, bool release) {
    SceneObject* widget = session.engine().findPath(path);
    const auto point = widget ? Fingers::centre(*widget) : std::nullopt;
    if (!point) return;
    const int finger = fingers.touch(*point);
    session.frame();
    if (!release) return;
    fingers.lift(finger, *point);
    session.frame();
}

void levelFrame(benchmark::State& state, const std::string& level) {
    std::string data = (std::filesystem::temp_directory_path() / "busway-bench-XXXXXX").string();
    if (!mkdtemp(data.data())) {
        state.SkipWithError("cannot make a data folder");
        return;
    }
    Log::setEcho(false);
    SessionOptions options;
    options.assetsDir = assetsDir();
    options.dataDir = data;
    options.startScene = level;
    {
        GameSession session(options);
        session.store().setInt(keys::level, std::stoi(level.substr(5)));
        if (!session.start()) {
            state.SkipWithError(("cannot load " + level).c_str());
        } else {
            Fingers fingers(session.engine());
            press(session, fingers, "Level/Dialogs/Objective/Dialog/Window/OK", true);
            press(session, fingers, "Level/Hud/Skip", true);
            press(session, fingers, "Level/Hud/Accel", false);
            // Still in the intro the game stands frozen and a frame costs next to nothing.
            if (Time::scale() == 0.0f) state.SkipWithError((level + " did not start").c_str());
            for (auto _ : state)
                session.frame();
            state.counters["sim/wall"] = benchmark::Counter(
                session.frameDelta(), benchmark::Counter::kIsIterationInvariantRate);
        }
    }
    std::filesystem::remove_all(data);
}

const bool registered = [] {
    std::vector<std::string> errors;
    // "Level<N>" only: "LevelSelection" is a menu.
    for (const std::string& scene : loadBuildList(assetsDir(), errors))
        if (scene.starts_with("Level") && scene.size() > 5 &&
            std::all_of(scene.begin() + 5, scene.end(), [](char c) { return c >= '0' && c <= '9'; }))
            benchmark::RegisterBenchmark(("BM_LevelFrame/" + scene).c_str(), levelFrame, scene)
                ->Iterations(kFrames)
                ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
}  // namespace busway
