/*
 * Checks how UI text becomes glyph quads, from a Text component down to the font files. The layout
 * tests build a small scene, turn it into a draw list, pick out one object's quads by role and
 * compare their bounds with the rect the text was given. The later tests go beneath that: the rich
 * text parser runs on plain strings, and atlases and fonts are driven through a texture store.
 * Layout y grows upwards, so a later line has smaller y values.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/ui/UiRichText.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/ui/UiDrawChecks.h"

namespace busway {
namespace {

using test::boundsOf;
using test::quadsOf;

struct AlignCase {
    TextAlignment alignment;
    const char* name;
};

// GoogleTest finds this by argument lookup and prints the name in failures; without it the struct
// would show as raw bytes.
void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << c.name;
}

class UiTextAlignment : public ::testing::TestWithParam<AlignCase>, protected test::UiDrawScene {};

TEST_P(UiTextAlignment, GlyphsSitInTheRectWhereTheAlignmentPutsThem) {
    const ScreenRect rect{{100, 100}, {700, 200}};
    auto& text = s.rect("Label", s.canvas("Canvas"), rect.min, rect.size()).addComponent<Text>();
    text.setText("Busway 42");
    text.setFontSize(40);
    text.setAlignment(GetParam().alignment);

    const UiDrawList list = draw();
    const std::vector<UiQuad> glyphs = quadsOf(list, text.object(), UiQuadRole::Glyph);
    // "Busway 42" has nine characters, but the space gets no quad, so eight remain. A mismatch
    // stops the test before bounds are taken of the wrong glyphs.
    ASSERT_EQ(glyphs.size(), 8u) << "one quad per visible character";
    EXPECT_EQ(quadsOf(list, text.object(), UiQuadRole::GlyphShadow).size(), 8u)
        << "white text gets a shadow per glyph";
    for (const UiQuad& glyph : glyphs)
        for (glm::vec2 corner : glyph.corners)
            EXPECT_TRUE(corner.x >= rect.min.x && corner.x <= rect.max.x &&
                        corner.y >= rect.min.y && corner.y <= rect.max.y)
                << corner.x << "," << corner.y;

    // The ink may be at most 300 wide in a rect of 600, which keeps the alignments apart: at that
    // width it would start near x 100 for left, 250 for center and 400 for right.
    const ScreenRect ink = boundsOf(glyphs);
    EXPECT_GT(ink.size().x, 120.0f);
    EXPECT_LT(ink.size().x, 300.0f);
    EXPECT_NEAR(ink.center().y, rect.center().y, 8.0f) << "the line is centred vertically";
    switch (GetParam().alignment) {
        case TextAlignment::Left:
            EXPECT_NEAR(ink.min.x, rect.min.x, 5.0f);
            break;
        case TextAlignment::Center:
            EXPECT_NEAR(ink.center().x, rect.center().x, 3.0f);
            break;
        case TextAlignment::Right:
            EXPECT_NEAR(ink.max.x, rect.max.x, 5.0f);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UiTextAlignment,
                         ::testing::Values(AlignCase{TextAlignment::Left, "left"},
                                           AlignCase{TextAlignment::Center, "center"},
                                           AlignCase{TextAlignment::Right, "right"}));

class UiTextTest : public ::testing::Test, protected test::UiDrawScene {};

TEST_F(UiTextTest, LongTextWrapsBetweenWordsAndLinesStackDownwards) {
    const ScreenRect rect{{100, 100}, {260, 300}};
    auto& text = s.rect("Label", s.canvas("Canvas"), rect.min, rect.size()).addComponent<Text>();
    text.setText("one two three\nfour");
    text.setFontSize(30);
    text.setColor({0.1f, 0.1f, 0.1f, 1.0f});

    const UiDrawList list = draw();
    const std::vector<UiQuad> glyphs = quadsOf(list, text.object(), UiQuadRole::Glyph);
    ASSERT_EQ(glyphs.size(), 15u);
    EXPECT_TRUE(quadsOf(list, text.object(), UiQuadRole::GlyphShadow).empty())
        << "dark text needs no shadow";
    // "one two" fits in 160 units at 30, "one two three" does not: three lines and "four".
    std::vector<float> rows;
    // Relies on glyphs coming in reading order: a new row is counted when a glyph's middle lies
    // more than 15 below that of the row's first glyph. Tall and short letters of one line differ
    // in their middles too, so the threshold has to stay above that and below the line step.
    for (const UiQuad& glyph : glyphs) {
        EXPECT_GE(glyph.corners[0].x, rect.min.x);
        EXPECT_LE(glyph.corners[2].x, rect.max.x);
        const float middle = boundsOf({glyph}).center().y;
        if (rows.empty() || rows.back() - middle > 15.0f) rows.push_back(middle);
    }
    EXPECT_EQ(rows.size(), 3u) << "one two / three / four";
    // The first six glyphs are "one two" without its space, the last four are "four".
    const ScreenRect first = boundsOf({glyphs.begin(), glyphs.begin() + 6});
    const ScreenRect last = boundsOf({glyphs.end() - 4, glyphs.end()});
    EXPECT_GT(first.min.y, last.max.y);
    EXPECT_NEAR(first.min.x, last.min.x, 3.0f) << "left-aligned lines start together";
}

TEST(UiTextFit, TextTooBigForItsBoxShrinksUntilItFitsAndTextThatFitsKeepsItsSize) {
    struct Case {
        const char* what;
        const char* text;
        glm::vec2 size;
        bool shrinks;
    };
    // "Unbelievably" has no space to wrap at, so only a smaller size can fit it into a width of
    // 120. The eight words can wrap, and there it is the height of 60 that forces the size down.
    const Case cases[] = {
        {"fits", "GO", {200, 60}, false},
        {"a word wider than the box", "Unbelievably", {120, 60}, true},
        {"more lines than fit", "one two three four five six seven eight", {200, 60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::UiDrawScene scene;
        const ScreenRect rect{{100, 100}, glm::vec2(100, 100) + c.size};
        auto& text = scene.s.rect("Label", scene.s.canvas("Canvas"), rect.min, rect.size())
                         .addComponent<Text>();
        text.setText(c.text);
        text.setFontSize(40);
        const std::vector<UiQuad> glyphs = quadsOf(scene.draw(), text.object(), UiQuadRole::Glyph);
        ASSERT_FALSE(glyphs.empty());
        const ScreenRect ink = boundsOf(glyphs);
        // One unit of slack on each side, for glyph edges that reach slightly past the layout box.
        const ScreenRect roomy{rect.min - 1.0f, rect.max + 1.0f};
        EXPECT_TRUE(roomy.contains(ink)) << testing::PrintToString(ink);
        // Capitals at 40 stand about 29 high; shrunk text stands lower.
        const float tallest = boundsOf({glyphs.front()}).size().y;
        if (c.shrinks)
            EXPECT_LT(tallest, 27.0f);
        else
            EXPECT_GT(tallest, 27.0f);
    }
}

TEST_F(UiTextTest, TextAtAnotherWindowSizeIsBakedForItsPixels) {
    auto& text = s.rect("Label", s.canvas("Canvas"), {0, 0}, {400, 100}).addComponent<Text>();
    text.setText("A");
    text.setFontSize(20);
    // The builder is called directly because the scale is what varies here. Both calls use the
    // same builder, so the two texture ids come from one store and can be compared.
    const UiTextureId atOne =
        quadsOf(builder.build(s.t.engine(), 1.0f), text.object(), UiQuadRole::Glyph).at(0).texture;
    const UiDrawList doubled = builder.build(s.t.engine(), 2.0f);
    const UiQuad glyph = quadsOf(doubled, text.object(), UiQuadRole::Glyph).at(0);
    EXPECT_NE(glyph.texture, atOne) << "a second atlas, baked at 40 px";
    // Same size in layout units: the atlas glyph is twice as many pixels, drawn at half scale.
    const float heightInAtlas =
        (glyph.uvs[2].y - glyph.uvs[0].y) *
        static_cast<float>(builder.textures().entries().at(glyph.texture).image.height);
    // The uv span is a fraction of the page, so multiplying it by the page height gives the
    // glyph's height in pixels. At scale 2 a quad 15 units high has to cover 30 atlas pixels.
    EXPECT_NEAR(heightInAtlas, 2.0f * boundsOf({glyph}).size().y, 0.01f);
}

// The three lists run in parallel: entry i of sizes and colors belongs to run i. An empty color
// means that no tag set one.
struct RichCase {
    const char* text;
    std::vector<std::pair<std::u32string, UiFontStyle>> runs;
    std::vector<float> sizes;
    std::vector<std::optional<Color>> colors;
};

void PrintTo(const RichCase& c, std::ostream* out) {
    *out << c.text;
}

class UiRichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(UiRichText, TagsShapeRunsAndAnythingElseIsDrawnAsWritten) {
    const RichCase& c = GetParam();
    const std::vector<UiTextRun> runs = parseRichText(c.text, true, 14.0f);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].first) << i;
        EXPECT_EQ(runs[i].style, c.runs[i].second) << i;
        EXPECT_EQ(runs[i].size, c.sizes[i]) << i;
        EXPECT_EQ(runs[i].color, c.colors[i]) << i;
    }
}

const Color kRed{1, 0, 0, 1};
constexpr auto R = UiFontStyle::Regular;

// Runs outside a size tag keep the base size of 14. Tags that are not understood stay in the text
// and do not split the run: a closing tag without an opener, the unknown "wave", a colour given by
// name. In the last case the byte 0xFF, which is not valid UTF-8, turns into U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRichText,
    ::testing::Values(
        RichCase{"<", {{U"<", R}}, {14}, {std::nullopt}},
        RichCase{"a <b>bold <i>both</i></b>",
                 {{U"a ", R}, {U"bold ", UiFontStyle::Bold}, {U"both", UiFontStyle::BoldItalic}},
                 {14, 14, 14},
                 {std::nullopt, std::nullopt, std::nullopt}},
        RichCase{"<color=#ff0000>red</color><size=30>big</size>",
                 {{U"red", R}, {U"big", R}},
                 {14, 30},
                 {kRed, std::nullopt}},
        RichCase{"</b>x<wave>y</size>", {{U"</b>x<wave>y</size>", R}}, {14}, {std::nullopt}},
        RichCase{"<color=red>€\xff", {{U"<color=red>\u20ac\ufffd", R}}, {14}, {std::nullopt}}));

TEST(UiRichTextOff, TagsAreTextWhenRichTextIsOff) {
    const std::vector<UiTextRun> runs = parseRichText("<b>x</b>", false, 14.0f);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, U"<b>x</b>");
}

TEST(UiGlyphAtlas, GlyphsNeverOverlapAndAFullPageIsFollowedByAnother) {
    UiTextureStore store;
    UiFonts fonts(store);
    UiGlyphAtlas* atlas = fonts.atlas(UiFontStyle::Regular, 48);
    ASSERT_NE(atlas, nullptr);
    std::vector<UiGlyph> baked;
    // U+0021 to U+024F are 559 code points. Glyphs without width are left out, as an empty rect
    // has nothing to overlap. Copies are kept, so the checks below do not depend on references
    // staying valid while more glyphs are baked.
    for (char32_t c = U'!'; c < U'\u0250'; ++c)
        if (const UiGlyph& glyph = atlas->glyph(c); glyph.size.x > 0.0f) baked.push_back(glyph);

    std::set<UiTextureId> pages;
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const UiGlyph& a = baked[i];
        pages.insert(a.texture);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(a.uv.min, glm::vec2(0.0f))) &&
                    glm::all(glm::lessThanEqual(a.uv.max, glm::vec2(1.0f))));
        for (std::size_t j = i + 1; j < baked.size(); ++j) {
            const UiGlyph& b = baked[j];
            // Two rects are apart once one ends at or before the start of the other on either
            // axis, so shared edges are allowed. This matters only within a page, since uvs on
            // different textures cannot collide.
            const bool apart = a.uv.max.x <= b.uv.min.x || b.uv.max.x <= a.uv.min.x ||
                               a.uv.max.y <= b.uv.min.y || b.uv.max.y <= a.uv.min.y;
            EXPECT_TRUE(a.texture != b.texture || apart) << i << " and " << j;
        }
    }
    EXPECT_GE(pages.size(), 2u) << baked.size() << " glyphs at 48 px fill more than a page";
    for (UiTextureId page : pages)
        EXPECT_TRUE(store.entries().contains(page));
}

// A face file that is empty or not a font is as good as missing: a styled face falls back on
// the regular one, and without a regular one no text is drawn; either way the log says which.
TEST(UiFontFiles, AnEmptyOrForeignFileIsNoFaceAndTheLogSaysWhich) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("busway-fonts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Resets the folder to the given regular face, or none for null, beside a broken bold and
    // oblique. The old regular file goes first, because copy_file throws when its target exists.
    // Each unnamed stream closes at the end of its statement, so the files are complete on return.
    const auto faces = [&](const char* regular) {
        fs::remove(folder / "DejaVuSans.ttf");
        if (regular) fs::copy_file(fs::path(kUiFontFolder) / regular, folder / "DejaVuSans.ttf");
        std::ofstream(folder / "DejaVuSans-Bold.ttf");  // empty
        std::ofstream(folder / "DejaVuSans-Oblique.ttf") << "not a font";
    };
    UiTextureStore store;
    // The count at the end reads the whole log, so lines from earlier tests must go.
    Log::clear();

    faces("DejaVuSans.ttf");
    {
        UiFonts fonts(store, folder.string());
        UiGlyphAtlas* regular = fonts.atlas(UiFontStyle::Regular, 20);
        ASSERT_NE(regular, nullptr);
        EXPECT_GT(regular->glyph(U'A').size.x, 0.0f);
        EXPECT_EQ(fonts.atlas(UiFontStyle::Bold, 20), regular);
        EXPECT_EQ(fonts.atlas(UiFontStyle::Italic, 20), regular);
    }
    faces(nullptr);
    std::ofstream(folder / "DejaVuSans.ttf") << "not a font";
    {
        UiFonts fonts(store, folder.string());
        EXPECT_EQ(fonts.atlas(UiFontStyle::Regular, 20), nullptr);
    }
    // Expects one line per file: bold and oblique from the first block, regular from the second,
    // where no other style is asked for.
    std::size_t named = 0;
    for (const std::string& line : Log::lines())
        for (const char* file : {"DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans.ttf"})
            if (line.find((folder / file).string() + " is missing or unreadable") !=
                std::string::npos)
                ++named;
    EXPECT_EQ(named, 3u) << "the bold, the oblique and the foreign regular face";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace busway
