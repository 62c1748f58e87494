#include "platform/render/ui/UiTextLayout.h"

#include <algorithm>
#include <cmath>

namespace busway {
namespace {

// Past this the atlas would be huge; bigger text is stretched from it.
constexpr int kLargestBakedSize = 160;
// Text is shrunk to fit its rect at most this far, in at most this many tries.
constexpr float kSmallestFit = 0.25f;
constexpr int kFitTries = 12;

struct Item {
    char32_t codepoint;
    UiGlyphAtlas* atlas;
    float unitsPerPixel;  // layout units per atlas pixel
    Color color;
    float kerning = 0.0f;  // with the item before it, in layout units
    float advance = 0.0f;

    float width() const { return kerning + advance; }
};

struct Line {
    std::size_t begin, end;  // items, the breaking space or newline left out
    float width = 0.0f;
    float ascent = 0.0f, descent = 0.0f, height = 0.0f;
};

bool isSpace(char32_t c) {
    return c == U' ';
}

std::vector<Item> itemsOf(const std::vector<UiTextRun>& runs, float scale, Color color,
                          float pixelsPerUnit, UiFonts& fonts) {
    std::vector<Item> items;
    for (UiTextRun run : runs) {
        run.size *= scale;
        const int baked = std::clamp(static_cast<int>(std::lround(run.size * pixelsPerUnit)), 0,
                                     kLargestBakedSize);
        if (baked < 1) continue;  // too small to see
        UiGlyphAtlas* atlas = fonts.atlas(run.style, baked);
        if (!atlas) return {};  // no font at all, already reported
        for (char32_t c : run.text) {
            if (c == U'\t') c = U' ';
            if (c < U' ' && c != U'\n') continue;  // other control characters draw nothing
            Item item{c, atlas, run.size / static_cast<float>(baked), run.color.value_or(color)};
            if (c != U'\n') {
                item.advance = atlas->glyph(c).advance * item.unitsPerPixel;
                if (!items.empty() && items.back().atlas == atlas)
                    item.kerning = atlas->kerning(items.back().codepoint, c) * item.unitsPerPixel;
            }
            items.push_back(item);
        }
    }
    return items;
}

void measure(Line& line, const std::vector<Item>& items) {
    line.width = 0.0f;
    for (std::size_t i = line.begin; i < line.end; ++i)
        line.width += items[i].width();
    // Trailing spaces do not push an aligned line off its place.
    for (std::size_t i = line.end; i > line.begin && isSpace(items[i - 1].codepoint); --i)
        line.width -= items[i - 1].width();
    // The breaking space or newline counts too, so an empty line keeps its font's height.
    const std::size_t low = std::min(line.begin, items.size() - 1);
    const std::size_t high = std::max(std::min(line.end + 1, items.size()), low + 1);
    for (std::size_t i = low; i < high; ++i) {
        const Item& item = items[i];
        const UiGlyphAtlas& atlas = *item.atlas;
        line.ascent = std::max(line.ascent, atlas.ascent() * item.unitsPerPixel);
        line.descent = std::min(line.descent, atlas.descent() * item.unitsPerPixel);
        line.height = std::max(
            line.height, (atlas.ascent() - atlas.descent() + atlas.lineGap()) * item.unitsPerPixel);
    }
}

// Greedy: a line takes words while they fit, and breaks at the last space that lets it.
std::vector<Line> breakLines(const std::vector<Item>& items, float width) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin <= items.size()) {
        float used = 0.0f;
        std::size_t end = begin;
        std::size_t lastSpace = items.size();
        while (end < items.size() && items[end].codepoint != U'\n') {
            const Item& item = items[end];
            if (isSpace(item.codepoint))
                lastSpace = end;
            else if (used + item.width() > width && lastSpace != items.size())
                break;
            used += item.width();
            ++end;
        }
        Line line{begin, end};
        std::size_t next = end + 1;  // past the newline or the breaking space
        if (end < items.size() && items[end].codepoint != U'\n') {
            line.end = lastSpace;
            next = lastSpace + 1;
        }
        measure(line, items);
        lines.push_back(line);
        if (end >= items.size()) break;
        begin = next;
    }
    return lines;
}

float lineStart(const Line& line, TextAlignment alignment, const ScreenRect& rect) {
    switch (alignment) {
        case TextAlignment::Left:
            return rect.min.x;
        case TextAlignment::Center:
            return rect.center().x - line.width * 0.5f;
        case TextAlignment::Right:
            return rect.max.x - line.width;
    }
    return rect.min.x;
}

struct Block {
    std::vector<Item> items;
    std::vector<Line> lines;
    float width = 0.0f;
    float height = 0.0f;
};

Block blockOf(const std::vector<UiTextRun>& runs, float scale, Color color, float pixelsPerUnit,
              float width, UiFonts& fonts) {
    Block block{itemsOf(runs, scale, color, pixelsPerUnit, fonts), {}};
    if (block.items.empty()) return block;
    block.lines = breakLines(block.items, width);
    for (const Line& line : block.lines) {
        block.width = std::max(block.width, line.width);
        block.height += line.height;
    }
    return block;
}

// The largest block, down to kSmallestFit of the size asked for, that fits `size`. Shrinking
// rewraps the lines, so each try aims at the overflow of the last.
Block fittedBlock(const std::vector<UiTextRun>& runs, Color color, float pixelsPerUnit,
                  glm::vec2 size, UiFonts& fonts) {
    float scale = 1.0f;
    Block block = blockOf(runs, scale, color, pixelsPerUnit, size.x, fonts);
    for (int tries = 0; tries < kFitTries && scale > kSmallestFit; ++tries) {
        const bool tooWide = block.width > size.x;
        const bool tooHigh = block.height > size.y;
        if (block.items.empty() || (!tooWide && !tooHigh)) break;
        // A word wider than the rect shrinks as a whole; more lines than fit shrink as an area.
        const float wide = tooWide ? size.x / block.width : 1.0f;
        const float high = tooHigh ? std::sqrt(size.y / block.height) : 1.0f;
        scale = std::max(kSmallestFit, scale * std::min({wide, high, 0.97f}));
        block = blockOf(runs, scale, color, pixelsPerUnit, size.x, fonts);
    }
    return block;
}

}  // namespace

std::vector<UiPlacedGlyph> layoutText(const std::vector<UiTextRun>& runs, TextAlignment alignment,
                                      const ScreenRect& rect, Color color, float pixelsPerUnit,
                                      UiFonts& fonts) {
    const Block block = fittedBlock(runs, color, pixelsPerUnit, rect.size(), fonts);
    const std::vector<Item>& items = block.items;
    if (items.empty()) return {};
    const std::vector<Line>& lines = block.lines;
    const float blockHeight = block.height;

    std::vector<UiPlacedGlyph> placed;
    float lineTop = rect.center().y + blockHeight * 0.5f;
    for (const Line& line : lines) {
        // The line's ink box (ascent to descent) sits in the middle of its height.
        const float baseline =
            lineTop - (line.height - line.ascent + line.descent) * 0.5f - line.ascent;
        float pen = lineStart(line, alignment, rect);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            const glm::vec2 origin(pen + item.kerning, baseline);
            pen += item.width();
            const UiGlyph& glyph = item.atlas->glyph(item.codepoint);
            if (glyph.size.x <= 0.0f) continue;
            const glm::vec2 low = origin + glyph.offset * item.unitsPerPixel;
            placed.push_back({{low, low + glyph.size * item.unitsPerPixel},
                              glyph.uv,
                              glyph.texture,
                              item.color});
        }
        lineTop -= line.height;
    }
    return placed;
}

}  // namespace busway
