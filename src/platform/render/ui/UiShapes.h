#pragma once

#include <vector>

#include "platform/render/ui/UiDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

namespace busway {

inline const ScreenRect kWholeTexture{{0.0f, 0.0f}, {1.0f, 1.0f}};

// Quads in layout units, each a copy of `style` (colour, texture, role, source) with its corners
// and uvs set; `uv` is the part of the texture spread over `rect` (both rects in their own units).

// The rect itself.
UiQuad rectQuad(const UiQuad& style, const ScreenRect& rect, const ScreenRect& uv = kWholeTexture);

// The part of the rect a fill of `amount` (0..1) shows: horizontal from the left, vertical from
// the bottom, radial clockwise from the top centre (the parking gauge). None shows it whole.
void appendFill(std::vector<UiQuad>& out, const UiQuad& style, const ScreenRect& rect,
                const ScreenRect& uv, FillMethod method, float amount);

// A rect with corners rounded by `radius` (at most half its shorter side), from the quarters of
// the store's disc texture: nine quads, so the corners stay round however the rect stretches.
// The style's texture is replaced by `disc`.
void appendRoundedRect(std::vector<UiQuad>& out, const UiQuad& style, const ScreenRect& rect,
                       float radius, UiTextureId disc);

}  // namespace busway
