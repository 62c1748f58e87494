#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace busway {

class Engine;
class SceneObject;

// The player's fingers on the touch screen. Everything that plays the game from outside (the
// scenario player, the autopilot) presses through here, so presses land where a hand would put
// them, through Input, and no two fingers ever share an id.
class Fingers {
  public:
    explicit Fingers(Engine& engine) : engine_(engine) {}

    // Why a press at the widget's centre would not reach it ("inactive", "not interactable",
    // "covered by Level/Dialogs/Pause", ...); empty when it would.
    std::string pressProblem(SceneObject& widget) const;
    // The widget's centre on the layout screen (1280x720 unless the window has another shape);
    // none when it is not on a canvas.
    static std::optional<glm::vec2> centre(const SceneObject& widget);

    // Puts a new finger down at `point` and returns its id.
    int touch(glm::vec2 point);
    void slide(int finger, glm::vec2 point);
    void lift(int finger, glm::vec2 point);

  private:
    Engine& engine_;
    int nextId_ = 1;
};

}  // namespace busway
