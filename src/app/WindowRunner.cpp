/*
 * Runs a game session inside a window. runWindowed() builds a WindowRunner, calls start() once,
 * then frame() until it returns false or the time limit is reached. The constructor makes the
 * session first, as its store holds the last window placement, and shows a title while a worker
 * registers what scenes need; start() waits for that worker before loading a scene. Each frame()
 * passes window events to the engine, advances it, draws and presents.
 */
#include "app/WindowRunner.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/DevOverlay.h"
#include "app/PlayerStart.h"
#include "app/SceneHotReload.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpeningAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/EmptyComposeTable.h"
#include "platform/device/Input.h"
#include "platform/device/Screenshots.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Picture.h"
#include "platform/render/PictureRender.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderBinaries.h"
#include "platform/scenefile/BuildList.h"
#include "platform/ui/UiLayout.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWindowX = "WindowX";
constexpr const char* kWindowY = "WindowY";
constexpr const char* kWindowWidth = "WindowWidth";
constexpr const char* kWindowHeight = "WindowHeight";
constexpr const char* kWindowFullscreen = "WindowFullscreen";

}  // namespace

// A stall of 2.5 s is played as 0.1 s, and a negative time as 0, so the engine is never asked to
// run backwards.
double windowFrameDelta(double elapsedSeconds) {
    return std::clamp(elapsedSeconds, 0.0, kMaxFrameDelta);
}

int screenshotFactor(int asked, glm::ivec2 window, int largestSide) {
    const int side = std::max({window.x, window.y, 1});
    // Whole-number division rounds down: a 1280 x 720 window with a limit of 4096 allows 3, so 5
    // asked gives 3 and 0 gives 1. A window longer than the limit divides to 0, which the inner
    // max lifts to 1, since std::clamp needs an upper bound no lower than its lower one.
    return std::clamp(asked, 1, std::max(largestSide / side, 1));
}

// Width and height decide whether a placement was saved; a missing position falls back to 0, 0 and
// a missing fullscreen flag to windowed.
std::optional<WindowPlacement> savedWindowPlacement(const SettingsStore& store) {
    if (!store.hasKey(kWindowWidth) || !store.hasKey(kWindowHeight)) return std::nullopt;
    return WindowPlacement{{{store.getInt(kWindowX, 0), store.getInt(kWindowY, 0)},
                            {store.getInt(kWindowWidth, 0), store.getInt(kWindowHeight, 0)}},
                           store.getInt(kWindowFullscreen, 0) == 1};
}

void saveWindowPlacement(SettingsStore& store, const WindowPlacement& placement) {
    store.setInt(kWindowX, placement.box.origin.x);
    store.setInt(kWindowY, placement.box.origin.y);
    store.setInt(kWindowWidth, placement.box.size.x);
    store.setInt(kWindowHeight, placement.box.size.y);
    store.setInt(kWindowFullscreen, placement.fullscreen ? 1 : 0);
}

WindowRunner::WindowRunner(SessionOptions options, WindowOptions window) {
    // Before the session's and the registry's threads; the window is open by its end.
    const EmptyComposeTable composeTable;
    options.headless = false;
    // The store says where the window was, so the session comes first.
    session_ = std::make_unique<GameSession>(options);
    // What scenes need (types, procedural art and sounds) is registered on a worker while the
    // window opens; start() waits for it. The window and the title touch neither registry.
    registering_ = std::async(std::launch::async, registerAllTypes);
    // Kept afterwards as the placement last known to the store, which frame() compares against so
    // that only a change is written.
    savedPlacement_ = savedWindowPlacement(session_->store());
    if (!window.size && !window.saved) window.saved = savedPlacement_;
    window_ = std::make_unique<Window>(window);
    const std::string& dataDir = session_->options().dataDir;
    // With no data folder set, the shader cache and screenshots go under the current directory.
    const fs::path dataFolder(dataDir.empty() ? "." : dataDir);
    keepShaderBinariesIn((dataFolder / "shader-cache").string());
    renderer_ = std::make_unique<Renderer>();
    // A drawn frame at once, before the art, the sound device and the first scene are made.
    setLayoutScreen(window_->layoutScreen());
    renderer_->renderTitle(kGameTitle, window_->drawableSize());
    window_->present();
    Log::info("Title frame shown");
    session_->engine().system<AudioSystem>().setBackend(
        std::make_unique<OpeningAudioBackend>(openSdlAudioBackend));
    overlay_ = std::make_unique<DevOverlay>(session_->engine());
    session_->engine().system<Screenshots>().attachScreen(dataFolder / "screenshots");
}

// Defined where Renderer, DevOverlay and SceneHotReload are complete types, which their
// unique_ptrs need to delete them. After the body the overlay, hot reload and session go first,
// then the renderer, then the window.
WindowRunner::~WindowRunner() {
    // What runs next in the process (a test, a headless session) lays out on the reference screen
    // and keeps no shader binaries.
    setLayoutScreen({kReferenceWidth, kReferenceHeight});
    keepShaderBinariesIn("");
}

bool WindowRunner::start() {
    // get() waits for the worker and rethrows what it threw. It also empties the future, so
    // valid() is false if start() is called again.
    if (registering_.valid()) registering_.get();
    setLayoutScreen(window_->layoutScreen());
    std::vector<std::string> errors;
    const std::vector<std::string> buildList =
        loadBuildList(session_->options().assetsDir, errors);
    if (auto scene = playerStartScene(session_->store(), buildList, session_->options().startScene))
        session_->setStartScene(*scene);
    const bool started = session_->start();
    if (started && session_->options().reloadScenes)
        hotReload_ =
            std::make_unique<SceneHotReload>(session_->engine(), session_->options().assetsDir);
    // Set after loading, so the load time does not count towards the first frame.
    lastFrame_ = std::chrono::steady_clock::now();
    return started;
}

bool WindowRunner::frame() {
    Engine& engine = session_->engine();
    if (engine.quitRequested()) return false;
    Input& input = engine.system<Input>();
    if (!window_->pumpEvents(input)) return false;
    setLayoutScreen(window_->layoutScreen());
    // The store writes it out in the background, at most a few times a second.
    if (const WindowPlacement now = window_->placement(); now != savedPlacement_) {
        saveWindowPlacement(session_->store(), now);
        savedPlacement_ = now;
    }

    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    engine.frame(windowFrameDelta(elapsed));
    // The first figure is the whole time since the last frame, unclamped: after 0.25 s it reads
    // 250 ms although the engine played 100 ms. The second covers engine.frame() alone, without
    // drawing.
    const FrameCost cost{
        elapsed * 1000.0,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count(),
        engine.system<PhysicsWorld>().lastStepMilliseconds()};
    if (hotReload_) hotReload_->poll(engine.clock().realTime);
    overlay_->update(input.wasPressed(Key::F3), cost, renderer_->stats());
    renderer_->setGpuTiming(overlay_->shown());

    // A minimised window may have nothing to draw into.
    const glm::ivec2 drawable = window_->drawableSize();
    if (drawable.x > 0 && drawable.y > 0) {
        renderer_->render(engine, drawable);
        // Served after render() and before present(), because a screenshot at factor 1 reads back
        // the picture just drawn. While the window has no drawable area, requests are not taken.
        for (const Screenshots::Request& request : engine.system<Screenshots>().takeRequests())
            saveScreenshot(drawable, request);
    }
    window_->present();
    if (!sceneShown_) {
        sceneShown_ = true;
        Log::info("First scene frame shown: " + engine.scenes().activeSceneName());
    }
    // A quit asked for during this frame ends the loop only after its picture is shown.
    return !engine.quitRequested();
}

void WindowRunner::saveScreenshot(glm::ivec2 window, const Screenshots::Request& request) {
    const int largest = largestPictureSide();
    int factor = screenshotFactor(request.sizeFactor, window, largest);
    if (factor != request.sizeFactor)
        Log::info("Screenshot " + request.fileName + " at " + std::to_string(factor) +
                  " times the window, not " + std::to_string(request.sizeFactor) + ": " +
                  (request.sizeFactor < 1 ? std::string("a picture is at least the window's size")
                                          : "the GPU draws pictures of at most " +
                                                std::to_string(largest) + " pixels a side"));
    std::string error;
    std::optional<Picture> picture;
    // Above factor 1 the scene is drawn again at the larger size: 1280 x 720 at factor 2 becomes
    // 2560 x 1440. If that fails, factor drops to 1 and the step below reads the window's picture
    // instead.
    if (factor > 1) {
        picture = renderPicture(*renderer_, session_->engine(), window * factor, &error);
        if (!picture) {
            Log::info("Screenshot " + request.fileName + " at the window's size: " + error);
            factor = 1;
        }
    }
    // The window's own picture is drawn already.
    if (factor == 1) picture = renderer_->readPixels(window);

    const fs::path folder = session_->engine().system<Screenshots>().folder();
    const std::string path = (folder / request.fileName).string();
    std::error_code madeFolder;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
    fs::create_directories(folder, madeFolder);
    if (madeFolder) {
        error = "the folder could not be made: " + madeFolder.message();
    } else if (writePng(path, *picture, &error)) {
        lastScreenshot_ = path;
        Log::info("Screenshot saved: " + path);
        return;
    }
    Log::error("Screenshot not saved to " + path + ": " + error);
}

int runWindowed(const SessionOptions& options, double runFor, const WindowOptions& window) {
    std::unique_ptr<WindowRunner> runner;
    try {
        runner = std::make_unique<WindowRunner>(options, window);
    } catch (const WindowError& error) {
        std::cerr << "busway: " << error.what() << ".\n"
                  << "Run `busway --headless` to play without a window.\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "busway: the window opened but drawing could not start: " << error.what()
                  << "\n";
        return 1;
    }
    if (!runner->start()) return 1;
    // The limit is checked after each frame, so even a very short runFor plays one whole frame.
    while (runner->frame())
        if (runFor > 0 && runner->session().engine().clock().realTime >= runFor) break;
    return 0;
}

}  // namespace busway
