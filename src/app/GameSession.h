#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdsConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"

namespace busway {

struct SessionOptions {
    std::string assetsDir = "assets";
    std::string dataDir;  // empty: the platform's user data folder
    std::uint64_t seed = 1;
    double frameRate = 60.0;
    std::optional<std::string> startScene;  // none: build index 0
    bool headless = true;                   // no window: URLs are recorded, not opened
    ads::AdsConfig ads;                     // the simulated ad network (its seed is `seed`)
    bool reloadScenes = false;              // window: reload the running scene when edited
};

// One run of the game as a process starts it: the store from the data folder, every type
// registered, the scenes of the assets folder, the first scene loaded. Headless: a fixed frame
// delta, so a run repeats exactly.
class GameSession {
  public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();

    // Registers the types and art scenes need (see registerAllTypes), then loads the build list
    // and the first scene; false (with the reason in the log) on failure.
    bool start();
    void frame();
    void runFrames(std::int64_t count);

    Engine& engine() { return *engine_; }
    SettingsStore& store() { return *store_; }
    double frameDelta() const { return 1.0 / options_.frameRate; }
    const SessionOptions& options() const { return options_; }
    // The scene start() loads instead of build index 0.
    void setStartScene(std::string scene) { options_.startScene = std::move(scene); }

  private:
    SessionOptions options_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Engine> engine_;
};

// Registers the engine's, the game's and the demo's component types and the game's procedural
// art and sounds (once per process): what scenes need before they load.
void registerAllTypes();

}  // namespace busway
