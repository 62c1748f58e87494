/*
 * Holds a text, its size, alignment and rich-text flag, and gives the alignments their scene-file
 * names. The setters store what they are given without checking it.
 */
#pragma once

#include <string>

#include "platform/ui/ChoiceCodec.h"
#include "platform/ui/Graphic.h"

namespace busway {

enum class TextAlignment { Left, Center, Right };

template <>
struct Choices<TextAlignment> {
    // Must keep the enum's order, because ChoiceCodec casts the index of the matching name to the
    // enum: "right" at index 2 reads as Right.
    static constexpr std::array<std::string_view, 3> names{"left", "center", "right"};
};
template <>
struct FieldCodec<TextAlignment> : ChoiceCodec<TextAlignment> {};

// A line or block of text in its rect. Rich-text tags are drawn, not kept out of text().
class Text : public Graphic {
    BUSWAY_COMPONENT(Text)
  public:
    // Starts with raycastTarget off, unlike Image, so text takes no pointer hits unless that is
    // switched on.
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool richText() const { return richText_; }
    void setRichText(bool rich) { richText_ = rich; }

    static void describe(Describe<Text>& d);

  private:
    std::string text_;
    int fontSize_ = 14;
    TextAlignment alignment_ = TextAlignment::Left;
    bool richText_ = true;
};

}  // namespace busway
