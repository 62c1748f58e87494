#pragma once

#include <glm/glm.hpp>

#include "platform/render/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace busway {

// Where a widget is drawn: its rect in layout units (as the layout places it) and the map from
// those units to the screen, which unlike the layout's own also carries the z rotation of the
// widget and its ancestors around their pivots (the steering wheel turns this way).
struct UiFrame {
    UiPlacement placement;
    glm::mat3 toScreen{1.0f};

    // A child's frame; a child without a UiRect shares this one.
    UiFrame child(const SceneObject& child) const;
    // Maps a quad built in layout units onto the screen.
    UiQuad onScreen(UiQuad quad) const;
    // How many screen pixels one layout unit spans (the mean of the two axes' stretch).
    float unitScale() const;
};

// The frame of an object from its topmost canvas, which covers the layout screen unturned.
UiFrame frameOf(const SceneObject& object);

}  // namespace busway
