#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace busway {

class SceneObject;

// The reference screen the canvases are laid out on; the window scales it.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

// The screen the canvases are laid out on now, in reference pixels: 1280x720 unless the window
// gives its own shape (height 720, width 720 x aspect), so anchors follow the window and nothing
// is squashed. Headless runs keep the default.
void setLayoutScreen(glm::vec2 size);
glm::vec2 layoutScreen();

// An axis-aligned rectangle in reference pixels, origin bottom-left, y up.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Half-open, so two widgets sharing an edge never both take a press on it.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where an object sits: its rect in the layout space its children are anchored in, and the map
// from that space to the screen (the scales of it and its ancestors, around their pivots).
struct UiPlacement {
    ScreenRect rect{{0.0f, 0.0f}, layoutScreen()};
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    ScreenRect onScreen() const;
    // A child's placement; a child without a UiRect shares this one.
    UiPlacement child(const SceneObject& child) const;
};

// Lays the object out from its topmost canvas (or its root when it has none), which covers the
// screen.
UiPlacement placementOf(const SceneObject& object);

// The topmost ancestor-or-self carrying a Canvas, or nullptr.
const SceneObject* rootCanvasOf(const SceneObject& object);

}  // namespace busway
