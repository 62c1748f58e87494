#pragma once

#include <vector>

#include "platform/render/ui/UiRichText.h"
#include "platform/ui/Text.h"

namespace busway {

// One glyph placed in a Text's rect, in layout units.
struct UiPlacedGlyph {
    ScreenRect rect;
    ScreenRect uv;
    UiTextureId texture = kUiSolidTexture;
    Color color{1.0f};
};

// Lays the runs out in `rect`: lines break at '\n' and wrap between words at the rect's width,
// each line is aligned as asked and the block is centred vertically. Text too big for its rect
// (too many lines, or a word wider than it) is drawn smaller until it fits, down to a quarter of
// its size. Glyphs are baked at `pixelsPerUnit` screen pixels per layout unit, so text stays
// crisp at any window size; runs without a colour of their own take `color`.
std::vector<UiPlacedGlyph> layoutText(const std::vector<UiTextRun>& runs, TextAlignment alignment,
                                      const ScreenRect& rect, Color color, float pixelsPerUnit,
                                      UiFonts& fonts);

}  // namespace busway
