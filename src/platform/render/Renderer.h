#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Picture.h"
#include "platform/render/RenderStats.h"

namespace busway {

class Engine;
class UiPainter;

// Draws the engine's live scene with OpenGL (3.3 core; the calls and shaders keep within GLES
// 3.0). Needs a current GL context for its whole life; GPU copies of meshes, materials and
// textures are made on first use and kept.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Every enabled camera on an active object, lowest depth first, into its viewport (each
    // clears its viewport with its clear colour, the first the whole screen), then the UI, into
    // the current framebuffer of `size` pixels. Quality follows QualitySettings::current(). The
    // scene's passes are made at the first frame with a camera; frames before it are only the UI.
    void render(Engine& engine, glm::ivec2 size);
    // A frame before any scene exists: `title` over the sky's colour, into the current
    // framebuffer; it needs only the UI's program.
    void renderTitle(const std::string& title, glm::ivec2 size);
    // The current framebuffer's bottom-left `size` pixels, top row first.
    Picture readPixels(glm::ivec2 size);

    // What the last render() cost.
    const RenderStats& stats() const;
    // GPU time per pass costs a few timer queries a frame; it is measured only while on.
    void setGpuTiming(bool on);

  private:
    class Frame;
    Frame& frame();
    // The whole of the current framebuffer in `colour`, and the state the UI draws in.
    static void clearForUi(const glm::vec4& colour, glm::ivec2 size);

    std::unique_ptr<UiPainter> ui_;  // the title's and every frame's UI
    std::unique_ptr<Frame> frame_;
};

}  // namespace busway
