#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/FieldCodecs.h"
#include "platform/ui/Text.h"

namespace busway {

class Scene;
class SceneObject;

// Widgets made by code rather than scene files: the overlays that engine services (the ads SDK,
// the consent kit) put over whatever scene is loaded. Sizes are reference pixels.
namespace uibuild {

// Where a widget sits in its parent, as a UiRect places it.
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// The whole parent, less `inset` on every side.
Place filling(float inset = 0.0f);
// `size` at the parent's centre, moved by `offset`.
Place centred(glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
// `size` with its `corner` (0..1 on each axis) on the same corner of the parent, `margin` inside.
Place cornered(glm::vec2 size, glm::vec2 corner, float margin = 0.0f);

// A root canvas of `scene` drawn over canvases of lower `sortOrder`.
SceneObject& canvas(Scene& scene, const std::string& name, int sortOrder);
// A rect with a plain colour; it takes pointers, so a full-screen one blocks what lies under it.
SceneObject& panel(SceneObject& parent, const std::string& name, const Place& place, Color color);
SceneObject& label(SceneObject& parent, const std::string& name, const Place& place,
                   const std::string& text, int fontSize,
                   TextAlignment alignment = TextAlignment::Center, Color color = Color(1.0f));
// A rounded button with a centred caption (its child "Label", when there is a caption).
SceneObject& button(SceneObject& parent, const std::string& name, const Place& place,
                    const std::string& caption, Color color, std::function<void()> onClick);

}  // namespace uibuild
}  // namespace busway
