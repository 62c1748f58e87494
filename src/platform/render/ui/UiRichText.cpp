/*
 * Splits UTF-8 text with optional tags into runs of one style, size and colour. parseRichText
 * reads from the front: at each "<" it offers the span up to the next ">" to the RunBuilder, and
 * what is refused goes on as ordinary characters. The builder keeps the open tags as counters and
 * stacks, and their tops decide the look of each added character.
 */
#include "platform/render/ui/UiRichText.h"

#include <charconv>

namespace busway {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from the front of `text`, which it consumes.
char32_t nextCodepoint(std::string_view& text) {
    // The text must not be empty; parseRichText checks that before each call.
    const auto lead = static_cast<unsigned char>(text.front());
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // Just one byte is dropped, so reading resumes at the next one. A three-byte character cut off
    // after two bytes gives two replacement characters.
    if (length == 0 || text.size() < static_cast<std::size_t>(length)) {
        text.remove_prefix(1);
        return kReplacement;
    }
    // The shift masks off the length bits of the lead byte. For E2 82 AC the mask is 0x0F, and the
    // value grows from 0x2 to 0x82 to 0x20AC.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return kReplacement;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    text.remove_prefix(length);
    return codepoint;
}

std::optional<Color> parseColor(std::string_view value) {
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    Color color(1.0f);
    // Seven characters fill three channels and leave alpha at 1; nine fill all four. "#ff8000"
    // gives 1, 0.502, 0.
    for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        unsigned byte = 0;
        const char* from = value.data() + 1 + channel * 2;
        // Both digits must be consumed, so a pair such as "f-" rejects the whole colour.
        if (std::from_chars(from, from + 2, byte, 16).ptr != from + 2) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(byte) / 255.0f;
    }
    return color;
}

std::optional<float> parseSize(std::string_view value) {
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must span the whole value, so "12px" is refused. The negated comparison turns
    // away NaN along with zero and negative sizes.
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0.0f))
        return std::nullopt;
    return size;
}

// The style stacks while the text is read; a tag applies only if it parses, a closing tag only
// if its opening one is open.
class RunBuilder {
  public:
    explicit RunBuilder(float size) : sizes_{size} {}

    // Takes the tag without its angle brackets. When it returns false nothing has changed, so the
    // caller can draw the tag as text.
    bool tryTag(std::string_view tag) {
        const bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        const std::size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : tag.substr(equals + 1);
        if (closing && equals != std::string_view::npos) return false;
        if (name == "b" || name == "i") {
            if (!closing && equals != std::string_view::npos) return false;
            // Counted rather than flagged, so in nested bold tags the first closing tag does not
            // end the outer one.
            int& depth = name == "b" ? bold_ : italic_;
            if (closing && depth == 0) return false;
            depth += closing ? -1 : 1;
            return true;
        }
        if (name == "color") return pushOrPop(colors_, closing, parseColor(value));
        // Keeping one entry means "</size>" cannot remove the base size, and add can rely on
        // sizes_.back().
        if (name == "size") return pushOrPop(sizes_, closing, parseSize(value), 1);
        return false;
    }

    void add(char32_t codepoint) {
        UiTextRun style{{},
                        currentStyle(),
                        sizes_.back(),
                        colors_.empty() ? std::nullopt : std::optional<Color>(colors_.back())};
        // A new run starts only when the look differs from the last one, so tags that enclose
        // nothing do not split the text.
        if (runs_.empty() || runs_.back().style != style.style || runs_.back().size != style.size ||
            runs_.back().color != style.color)
            runs_.push_back(std::move(style));
        runs_.back().text.push_back(codepoint);
    }

    std::vector<UiTextRun> take() { return std::move(runs_); }

  private:
    template <class T>
    static bool pushOrPop(std::vector<T>& stack, bool closing, std::optional<T> value,
                          std::size_t keep = 0) {
        // Checked before the value, since a closing tag has none and would otherwise be refused.
        if (closing) {
            if (stack.size() <= keep) return false;
            stack.pop_back();
            return true;
        }
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }

    UiFontStyle currentStyle() const {
        if (bold_ > 0) return italic_ > 0 ? UiFontStyle::BoldItalic : UiFontStyle::Bold;
        return italic_ > 0 ? UiFontStyle::Italic : UiFontStyle::Regular;
    }

    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;  // the Text's own size at the bottom
    std::vector<UiTextRun> runs_;
};

}  // namespace

std::vector<UiTextRun> parseRichText(std::string_view text, bool richText, float size) {
    RunBuilder runs(size);
    while (!text.empty()) {
        if (richText && text.front() == '<') {
            const std::size_t close = text.find('>');
            // In "a < b <b>c</b>" the first "<" pairs with the ">" of the bold tag, and " b <b" is
            // refused. Only that "<" is then drawn, and the real tag is still found later.
            if (close != std::string_view::npos && runs.tryTag(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
                continue;
            }
        }
        runs.add(nextCodepoint(text));
    }
    return runs.take();
}

}  // namespace busway
