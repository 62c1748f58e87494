#pragma once

#include <vector>

#include "platform/render/ui/UiDrawList.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"

namespace busway {

// The parts of operated widgets that their components describe but no image of the scene draws,
// as quads in layout units over the widget's rect. `style` gives the source; `disc` is the
// store's disc texture; `ownImage` says whether the widget's object draws an Image of its own,
// which then stands for the track, box or base.

// Track (unless its own image), the fill up to the value from the left, and a round handle.
void appendSliderLook(std::vector<UiQuad>& out, const UiQuad& style, const Slider& slider,
                      const ScreenRect& rect, bool ownImage, UiTextureId disc);

// Without an image of its own: a box at the rect's left, and a check in it while on (a toggle
// with its own image shows its own check graphic, which it switches itself).
void appendToggleLook(std::vector<UiQuad>& out, const UiQuad& style, const Toggle& toggle,
                      const ScreenRect& rect, bool ownImage, UiTextureId disc);

// A round base in the rect (unless its own image) and, when no handle object shows the stick,
// a knob where the stick points. `unitsPerScreenPixel` turns the stick's on-screen travel into
// layout units.
void appendJoystickLook(std::vector<UiQuad>& out, const UiQuad& style, const Joystick& joystick,
                        const ScreenRect& rect, bool ownImage, float unitsPerScreenPixel,
                        UiTextureId disc);

}  // namespace busway
