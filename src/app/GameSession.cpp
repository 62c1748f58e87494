/*
 * Builds the engine and its settings store, loads the first scene and steps the game by a fixed
 * time. The constructor opens the log and store and creates the systems in the order they must
 * run; start() then registers types, scans the assets and loads a scene, and has to succeed before
 * frames mean anything. The engine works on the store by reference, which fixes the order of both
 * construction and teardown.
 */
#include "app/GameSession.h"

#include <filesystem>

#include "app/RouteHint.h"
#include "art/GameArt.h"
#include "art/sound/GameSounds.h"
#include "demo/DemoTypes.h"
#include "frontend/ScreenShotScript.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/ads/AdsSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RunLogs.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/device/ToastOverlay.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenefile/BuildList.h"
#include "platform/scenefile/SceneFileSource.h"
#include "platform/ui/UiSystem.h"
#include "state/GameTypes.h"

namespace busway {

void registerAllTypes() {
    // The initialiser of a function's static runs once, so later calls, such as from a second
    // session, do nothing.
    static const bool registered = [] {
        registerPlatformTypes();
        registerGameTypes();
        registerDemoTypes();
        registerType<RouteHint>();
        registerGameArt();
        registerGameSounds();
        return true;
    }();
    (void)registered;
}

GameSession::GameSession(const SessionOptions& options) : options_(options) {
    // options_ is the session's own copy, so options() afterwards reports the folder really used.
    if (options_.dataDir.empty()) options_.dataDir = SettingsStore::defaultDataDir();
    std::string storePath;
    if (!options_.dataDir.empty()) {
        std::string error;
        // A failure here is only a warning; the session goes on and the game stays playable.
        if (!RunLogs::start(std::filesystem::path(options_.dataDir) / "logs", error))
            Log::info("Warning: the data folder " + options_.dataDir + " cannot be written (" +
                      error + "): progress and settings will not be kept, nor the log");
        storePath = options_.dataDir + "/" + SettingsStore::kFileName;
    } else {
        Log::info(
            "Warning: no data folder (neither --data-dir, XDG_DATA_HOME nor HOME is set): "
            "progress and settings will not be kept");
    }
    // The path is still empty here when there is no data folder.
    store_ = std::make_unique<SettingsStore>(storePath);
    // The engine takes the store by reference, so the store must exist first.
    engine_ = std::make_unique<Engine>(*store_);
    Random::global().seed(options_.seed);
    Device::setHeadless(options_.headless);
    // Input is read before the UI dispatches it, so it is made first.
    engine_->system<Input>();
    engine_->system<UiSystem>();
    engine_->system<AudioSystem>();
    engine_->system<PhysicsWorld>();
    ads::AdsConfig ads = options_.ads;
    // Overrides whatever seed the ad settings carried, so one seed governs the whole run.
    ads.seed = options_.seed;
    engine_->system<ads::AdsSystem>().configure(ads);
    engine_->system<ToastOverlay>();
}

GameSession::~GameSession() {
    // The engine goes while the store still lives, so anything written during its teardown is
    // included in the flush. The log file is let go last.
    engine_.reset();
    store_->flush();
    Log::attachFile({});
}

bool GameSession::start() {
    // Here, not when the session is made: a window shows its first frame in between.
    registerAllTypes();
    AssetRegistry::global().scanFolder(options_.assetsDir);
    std::vector<std::string> errors;
    std::vector<std::string> scenes = loadBuildList(options_.assetsDir, errors);
    // Every problem is logged before giving up, so one start shows them all.
    for (const std::string& error : errors)
        Log::error(error);
    if (!errors.empty()) return false;
    if (scenes.empty()) {
        Log::error(options_.assetsDir + "/build.json lists no scenes");
        return false;
    }
    SceneManager& manager = engine_->scenes();
    manager.setBuildList(scenes);
    // The first scene load below goes through this source, so it is set beforehand.
    manager.setSource(std::make_unique<SceneFileSource>(options_.assetsDir, scenes));
    // F saves a screenshot in every scene, whichever the run starts at.
    engine_->persistentScene().createObject("ScreenShot").addComponent<ScreenShotScript>();
    return manager.loadNow(options_.startScene.value_or(scenes.front()));
}

void GameSession::frame() {
    engine_->frame(frameDelta());
}

void GameSession::runFrames(std::int64_t count) {
    // The quit request is checked before each frame, so a run can end early, and a count of zero
    // or less does nothing.
    for (std::int64_t i = 0; i < count && !engine_->quitRequested(); ++i)
        frame();
}

}  // namespace busway
