#include "platform/render/ui/UiFonts.h"

#include <fcntl.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace busway {

// A TrueType file mapped read-only, as stb_truetype reads it in place: only the pages of the
// tables and glyphs it touches take memory, and those are the page cache's, shared. (Files of
// installed packages are replaced, never rewritten in place, so the mapping stays good.)
class UiFontFace {
  public:
    static std::unique_ptr<UiFontFace> load(const std::string& path) {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) return nullptr;
        struct stat status {};
        void* mapped = MAP_FAILED;
        std::size_t size = 0;
        if (::fstat(file, &status) == 0 && status.st_size > 0) {
            size = static_cast<std::size_t>(status.st_size);
            mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
        }
        ::close(file);
        if (mapped == MAP_FAILED) return nullptr;
        std::unique_ptr<UiFontFace> face(new UiFontFace(static_cast<unsigned char*>(mapped), size));
        const int offset = stbtt_GetFontOffsetForIndex(face->data_, 0);
        if (offset < 0 || !stbtt_InitFont(&face->info_, face->data_, offset)) return nullptr;
        return face;
    }
    ~UiFontFace() { ::munmap(data_, size_); }
    UiFontFace(const UiFontFace&) = delete;
    UiFontFace& operator=(const UiFontFace&) = delete;

    const stbtt_fontinfo& info() const { return info_; }

  private:
    UiFontFace(unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    unsigned char* data_;
    std::size_t size_;
    stbtt_fontinfo info_{};
};

namespace {

const char* fileOf(UiFontStyle style) {
    switch (style) {
        case UiFontStyle::Regular:
            return "DejaVuSans.ttf";
        case UiFontStyle::Bold:
            return "DejaVuSans-Bold.ttf";
        case UiFontStyle::Italic:
            return "DejaVuSans-Oblique.ttf";
        case UiFontStyle::BoldItalic:
            return "DejaVuSans-BoldOblique.ttf";
    }
    return "DejaVuSans.ttf";
}

// A page of about four shelves of glyphs with their padding: a HUD's texts fit on one, and a
// large title of a few letters does not hold megabytes of empty page (each page is kept in
// memory and again in the GL driver).
int atlasSide(int pixelSize) {
    const int cell = static_cast<int>(std::ceil(pixelSize * 1.25f)) + 2;
    return std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(cell * 4))), 256, 1024);
}

// A glyph page is a coverage mask: white at the glyphs' alpha.
TextureData clearAtlas(int side) {
    TextureData image{side, side, {}, 1};
    image.rgba.resize(image.expectedBytes(), 0);
    return image;
}

}  // namespace

UiGlyphAtlas::UiGlyphAtlas(const UiFontFace& face, int pixelSize, UiTextureStore& store)
    : face_(face),
      scale_(stbtt_ScaleForMappingEmToPixels(&face.info(), static_cast<float>(pixelSize))),
      store_(store),
      side_(atlasSide(pixelSize)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face.info(), &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(lineGap) * scale_;
    pages_.push_back(store_.add(clearAtlas(side_)));
}

UiGlyphAtlas::~UiGlyphAtlas() {
    for (UiTextureId page : pages_)
        store_.remove(page);
}

const UiGlyph& UiGlyphAtlas::glyph(char32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found == glyphs_.end()) found = glyphs_.emplace(codepoint, bake(codepoint)).first;
    return found->second;
}

float UiGlyphAtlas::kerning(char32_t left, char32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_.info(), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale_;
}

UiGlyph UiGlyphAtlas::bake(char32_t codepoint) {
    const stbtt_fontinfo& info = face_.info();
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    UiGlyph glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale_, scale_, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    if (width <= 0 || height <= 0) return glyph;                // a space
    if (width + 2 > side_ || height + 2 > side_) return glyph;  // bigger than a page: not drawn

    // Shelves from the bottom, a texel apart so filtering never bleeds a neighbour in.
    if (cursor_.x + width + 1 > side_) {
        cursor_ = {1, cursor_.y + shelfHeight_ + 1};
        shelfHeight_ = 0;
    }
    if (cursor_.y + height + 1 > side_) {
        pages_.push_back(store_.add(clearAtlas(side_)));
        cursor_ = {1, 1};
        shelfHeight_ = 0;
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * height);
    stbtt_MakeGlyphBitmap(&info, coverage.data(), width, height, width, scale_, scale_, index);
    const UiTextureId page = pages_.back();
    TextureData& image = store_.image(page);
    // The bitmap runs top-down, the texture's rows from the bottom.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            image.rgba[static_cast<std::size_t>(cursor_.y + height - 1 - row) * side_ + cursor_.x +
                       column] = coverage[static_cast<std::size_t>(row) * width + column];
    store_.touch(page);

    const float side = static_cast<float>(side_);
    glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    glyph.texture = page;
    glyph.uv = {glm::vec2(cursor_) / side, glm::vec2(cursor_ + glm::ivec2(width, height)) / side};
    cursor_.x += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return glyph;
}

UiFonts::UiFonts(UiTextureStore& store, std::string folder)
    : store_(store), folder_(std::move(folder)) {}

UiFonts::~UiFonts() = default;

const UiFontFace* UiFonts::face(UiFontStyle style) {
    auto known = faces_.find(style);
    if (known == faces_.end()) {
        const std::string path = folder_ + "/" + fileOf(style);
        std::unique_ptr<UiFontFace> loaded = UiFontFace::load(path);
        if (!loaded)
            Log::error("UI text: font file " + path +
                       " is missing or unreadable (the fonts-dejavu-core package provides it); " +
                       (style == UiFontStyle::Regular ? "text is not drawn"
                                                      : "the regular face stands in"));
        known = faces_.emplace(style, std::move(loaded)).first;
    }
    if (known->second) return known->second.get();
    return style == UiFontStyle::Regular ? nullptr : face(UiFontStyle::Regular);
}

UiGlyphAtlas* UiFonts::atlas(UiFontStyle style, int pixelSize) {
    const UiFontFace* chosen = face(style);
    if (!chosen) return nullptr;
    Cached& cached = atlases_[{chosen, pixelSize}];
    if (!cached.atlas) cached.atlas = std::make_unique<UiGlyphAtlas>(*chosen, pixelSize, store_);
    cached.lastUsed = frame_;
    return cached.atlas.get();
}

void UiFonts::endFrame() {
    ++frame_;
    std::erase_if(atlases_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > kKeepFrames;
    });
}

}  // namespace busway
