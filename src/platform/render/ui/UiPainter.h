#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace busway {

class Engine;
class UiDrawListBuilder;
class UiGlPass;

// Draws the engine's UI over the 3D picture; the renderer calls it last in a frame, with its GL
// context current. The UI is laid out on the layout screen (UiLayout) and stretched over the
// framebuffer; text is baked at the framebuffer's own scale.
class UiPainter {
  public:
    UiPainter();
    ~UiPainter();

    // Draws every live canvas of the engine (lowest sortOrder first, hierarchy order within) over
    // the current framebuffer of `size` pixels.
    void draw(Engine& engine, glm::ivec2 size);
    // One line of white text of `fontSize` layout pixels centred over the current framebuffer.
    void drawTitle(const std::string& text, float fontSize, glm::ivec2 size);

  private:
    std::unique_ptr<UiDrawListBuilder> builder_;
    std::unique_ptr<UiGlPass> pass_;
};

}  // namespace busway
