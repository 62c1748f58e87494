#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldCodecs.h"
#include "platform/render/ui/UiFonts.h"

namespace busway {

// A stretch of text drawn alike: one face, one size (reference pixels), an optional colour of
// its own.
struct UiTextRun {
    std::u32string text;
    UiFontStyle style = UiFontStyle::Regular;
    float size = 14.0f;
    std::optional<Color> color;
};

// Splits a Text's UTF-8 content into runs. With rich text on, <b>, <i>, <color=#rrggbb[aa]> and
// <size=n> and their closing tags shape the runs; anything else (a lone "<", an unknown or
// unmatched tag) is drawn as written. Bytes that are not UTF-8 draw as U+FFFD.
std::vector<UiTextRun> parseRichText(std::string_view text, bool richText, float size);

}  // namespace busway
