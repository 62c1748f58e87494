#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "platform/device/Screenshots.h"
#include "platform/device/Window.h"

namespace busway {

class Renderer;

// The most real time one windowed frame plays: after a stall (the window dragged, a debugger
// stop) the game carries on where it was instead of leaping, and the engine drops the physics
// backlog beyond its own cap.
inline constexpr double kMaxFrameDelta = 0.1;
double windowFrameDelta(double elapsedSeconds);

// The size factor a screenshot is taken at: what was asked, at least 1 and at most what keeps
// the window's longer side within `largestSide` pixels.
int screenshotFactor(int asked, glm::ivec2 window, int largestSide);

// Where the window was, in the store, so the next run opens it there: "WindowX", "WindowY",
// "WindowWidth", "WindowHeight" (points) and "WindowFullscreen" (1 or 0). None before the first.
std::optional<WindowPlacement> savedWindowPlacement(const SettingsStore& store);
void saveWindowPlacement(SettingsStore& store, const WindowPlacement& placement);

// Shown over the sky in the window's first frame.
inline constexpr const char* kGameTitle = "Busway";

// The game in a window. Each frame: the window's events into Input, a frame of the real time
// that passed, the picture at the window's size, the screenshots the frame asked for (into the
// data folder's screenshots/), then it is shown.
class DevOverlay;
class SceneHotReload;

class WindowRunner {
  public:
    // Starts the session with headless off, then opens the window (throws WindowError) where
    // the store says it last was, unless `window` says where.
    explicit WindowRunner(SessionOptions options, WindowOptions window = {});
    ~WindowRunner();

    // Loads the first scene; false (the reason in the log) on failure.
    bool start();
    // One frame; false once the window is closed or the game asked to quit, and then nothing
    // more is played.
    bool frame();

    GameSession& session() { return *session_; }
    Window& window() { return *window_; }
    // Where the last screenshot was saved; empty before the first.
    const std::string& lastScreenshot() const { return lastScreenshot_; }

  private:
    void saveScreenshot(glm::ivec2 window, const Screenshots::Request& request);

    std::future<void> registering_;  // registerAllTypes on a worker, until start()
    std::unique_ptr<Window> window_;  // last gone: the GL context lives in it
    std::unique_ptr<Renderer> renderer_;  // draws the title before the sounds and the scene
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<SceneHotReload> hotReload_;
    std::unique_ptr<DevOverlay> overlay_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::string lastScreenshot_;
    std::optional<WindowPlacement> savedPlacement_;
    bool sceneShown_ = false;  // the first scene frame is logged, for start-up measurements
};

// `busway` without --headless, until the window closes, the game quits or `runFor` seconds of
// real time have been played (0: no limit). Exit status 1, with the reason on stderr, when no
// window can open.
int runWindowed(const SessionOptions& options, double runFor, const WindowOptions& window = {});

}  // namespace busway
