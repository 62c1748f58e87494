#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/render/RenderStats.h"

namespace busway {

class Engine;
class Image;
class SceneObject;
class Text;

// The wall-clock cost of one frame in the window.
struct FrameCost {
    double frameMilliseconds = 0;     // from the last frame's start to this one's
    double simulateMilliseconds = 0;  // the engine's frame: scripts, physics, UI
    double physicsStepMilliseconds = 0;
};

// The developer's view over the game, toggled with F3: a graph of the last frames' times, the
// CPU and GPU time of each render pass, the draw and triangle counts, the physics step's cost
// and the log's last lines. It is made of the game's own UI widgets (text and plain rectangles
// are all it needs) in the scene kept across loads, built the first time it is shown.
class DevOverlay {
  public:
    static constexpr std::size_t kGraphFrames = 120;
    static constexpr std::size_t kLogLines = 6;
    // A bar reaches the graph's top at this frame time (two 60 Hz frames).
    static constexpr double kGraphTopMilliseconds = 1000.0 / 30.0;
    static constexpr const char* kObjectName = "DevOverlay";

    explicit DevOverlay(Engine& engine);

    // Once a frame, after the engine's frame and before drawing; `toggle` shows or hides it.
    void update(bool toggle, const FrameCost& cost, const RenderStats& stats);
    bool shown() const { return shown_; }
    // The figures it shows (also while hidden).
    std::string figures(const RenderStats& stats) const;
    // How full (0..1) the graph's bar for the frame `framesAgo` before the last one is.
    float barFill(std::size_t framesAgo) const;

  private:
    void build();

    Engine& engine_;
    bool shown_ = false;
    std::array<double, kGraphFrames> frameTimes_{};
    std::size_t next_ = 0;  // where the next frame's time goes
    FrameCost last_;
    SceneObject* root_ = nullptr;
    Text* text_ = nullptr;
    std::array<Image*, kGraphFrames> bars_{};
};

}  // namespace busway
