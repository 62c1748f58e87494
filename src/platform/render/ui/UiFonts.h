#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/ui/UiTextureStore.h"
#include "platform/ui/UiLayout.h"

namespace busway {

inline constexpr const char* kUiFontFolder = "/usr/share/fonts/truetype/dejavu";

enum class UiFontStyle { Regular, Bold, Italic, BoldItalic };

// One glyph as baked, in the atlas's pixels: its box from the pen on the baseline (y up), the
// atlas page and where on it the glyph lies (uv, 0..1), and how far it moves the pen.
struct UiGlyph {
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
    UiTextureId texture = kUiSolidTexture;
    ScreenRect uv;
    float advance = 0.0f;
};

class UiFontFace;

// The glyphs of one face at one pixel size, baked into textures of the store as text asks for
// them. A page never grows (quads already made keep their uvs); a full one is followed by another.
class UiGlyphAtlas {
  public:
    UiGlyphAtlas(const UiFontFace& face, int pixelSize, UiTextureStore& store);
    ~UiGlyphAtlas();
    UiGlyphAtlas(const UiGlyphAtlas&) = delete;
    UiGlyphAtlas& operator=(const UiGlyphAtlas&) = delete;

    const UiGlyph& glyph(char32_t codepoint);
    float kerning(char32_t left, char32_t right) const;
    // Above and (negative) below the baseline, and the gap between lines, in pixels.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

  private:
    UiGlyph bake(char32_t codepoint);

    const UiFontFace& face_;
    float scale_;
    float ascent_, descent_, lineGap_;
    UiTextureStore& store_;
    int side_;
    std::vector<UiTextureId> pages_;
    glm::ivec2 cursor_{1, 1};
    int shelfHeight_ = 0;
    std::unordered_map<char32_t, UiGlyph> glyphs_;
};

// The DejaVu Sans faces, loaded on first use, and their atlases by pixel size. An atlas no text
// used for a while is dropped, so text that grows in a tween does not keep every size it went
// through.
class UiFonts {
  public:
    explicit UiFonts(UiTextureStore& store, std::string folder = kUiFontFolder);
    ~UiFonts();

    // nullptr when no face can be loaded (one log line says which file is missing); a styled face
    // whose file is missing falls back to the regular one.
    UiGlyphAtlas* atlas(UiFontStyle style, int pixelSize);
    // Counts a frame and drops the atlases unused for the last kKeepFrames of them.
    void endFrame();

    static constexpr unsigned kKeepFrames = 300;

  private:
    const UiFontFace* face(UiFontStyle style);

    struct Cached {
        std::unique_ptr<UiGlyphAtlas> atlas;
        unsigned lastUsed = 0;
    };

    UiTextureStore& store_;
    std::string folder_;
    std::map<UiFontStyle, std::unique_ptr<UiFontFace>> faces_;  // null once found missing
    std::map<std::pair<const UiFontFace*, int>, Cached> atlases_;
    unsigned frame_ = 0;
};

}  // namespace busway
