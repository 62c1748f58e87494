#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/FieldCodecs.h"

namespace busway {

class SceneObject;

// A texture of the painter's store; 0 is plain white, so a solid rect is a tinted white quad.
using UiTextureId = int;
inline constexpr UiTextureId kUiSolidTexture = 0;

// What a quad draws, so tests and tools can pick quads out of a list.
enum class UiQuadRole {
    Image,
    Glyph,
    GlyphShadow,
    SliderTrack,
    SliderFill,
    SliderHandle,
    ToggleBox,
    ToggleCheck,
    JoystickBase,
    JoystickKnob,
};

// A textured, tinted convex quad in layout-screen pixels (origin bottom-left, y up). An upright
// rect has its corners bottom-left, bottom-right, top-right, top-left; rotated widgets and the
// pieces of a radial fill are general quads (a triangle repeats its last corner).
struct UiQuad {
    std::array<glm::vec2, 4> corners{};
    std::array<glm::vec2, 4> uvs{};
    Color color{1.0f};
    UiTextureId texture = kUiSolidTexture;
    UiQuadRole role = UiQuadRole::Image;
    const SceneObject* source = nullptr;  // the widget that drew it
};

// Every quad of a frame's UI, back to front.
struct UiDrawList {
    std::vector<UiQuad> quads;
};

}  // namespace busway
