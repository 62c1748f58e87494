#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace busway {

class SceneObject;

// The reference screen the canvases are laid out on; the window scales it.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

// The narrowest layout screen: a window narrower than 4:3 gets a taller one instead, so the
// controls along the bottom never crowd into each other.
inline constexpr float kNarrowestLayoutWidth = 960.0f;

// The screen the canvases are laid out on now, in reference pixels: 1280x720 unless the window
// gives its own shape, so anchors follow the window and nothing is squashed. Headless runs keep
// the default.
void setLayoutScreen(glm::vec2 size);
glm::vec2 layoutScreen();

// The layout screen of a window of `windowSize` (any unit): 720 high and as wide as the window's
// shape, or, for a window narrower than 4:3, 960 wide and as high as its shape.
glm::vec2 layoutScreenFor(glm::ivec2 windowSize);

// How far a safe-area canvas keeps from each edge of the layout screen.
inline constexpr float kSafeMargin = 20.0f;
// The smallest side a control a finger presses may have: 64 of 720 is about 9 mm on a phone,
// 53 pixels in an 800x600 window.
inline constexpr float kMinimumTouchSize = 64.0f;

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
    bool contains(const ScreenRect& r) const {
        return r.min.x >= min.x && r.max.x <= max.x && r.min.y >= min.y && r.max.y <= max.y;
    }
    // Sharing an edge is no overlap.
    bool overlaps(const ScreenRect& r) const {
        return r.min.x < max.x && min.x < r.max.x && r.min.y < max.y && min.y < r.max.y;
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

// The layout screen inside the safe margins, and clear of the strips that something drawn over
// the whole UI holds along the top and bottom edges (an ad banner).
ScreenRect safeArea();
// Those strips' heights in layout units; 0 and 0 until something holds one.
void setScreenInsets(float top, float bottom);

// Where a root canvas lays its children out: the layout screen, or its safe area.
UiPlacement canvasPlacement(const SceneObject& canvasObject);

// Lays the object out from its topmost canvas (or its root when it has none, which stands for the
// whole screen).
UiPlacement placementOf(const SceneObject& object);

// The topmost ancestor-or-self carrying a Canvas, or nullptr.
const SceneObject* rootCanvasOf(const SceneObject& object);

}  // namespace busway
