#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/OffscreenContext.h"
#include "platform/render/ui/UiPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/ui/UiDrawChecks.h"

namespace busway {
namespace {

// The brightest red value in a block of a bottom-up RGBA picture.
int brightestIn(const std::vector<std::uint8_t>& pixels, int width, glm::ivec2 low,
                glm::ivec2 high) {
    int brightest = 0;
    for (int y = low.y; y < high.y; ++y)
        for (int x = low.x; x < high.x; ++x)
            brightest =
                std::max<int>(brightest, pixels[(static_cast<std::size_t>(y) * width + x) * 4]);
    return brightest;
}

// The pixel at (x, y) of a bottom-up RGBA picture.
glm::ivec3 pixelAt(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

// Picks the offscreen video driver before a context of `size` opens.
glm::ivec2 offscreen(glm::ivec2 size) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return size;
}

// A UI scene drawn over a plain colour in a 256x64 offscreen context. Needs GL: on a machine
// without it the context throws and the test fails, as it should.
class UiPainterGl : public ::testing::Test {
  protected:
    static constexpr glm::ivec2 kSize{256, 64};

    UiPainterGl() : context_(offscreen(kSize)) {}

    // White "HI" centred in the 128x64 rect at the bottom-left.
    void label(SceneObject& canvas) {
        auto& text = s.rect("Label", canvas, {0, 0}, {128, 64}).addComponent<Text>();
        text.setText("HI");
        text.setFontSize(40);
        text.setAlignment(TextAlignment::Center);
    }

    // The UI over `below`, read back bottom-up.
    std::vector<std::uint8_t> draw(const Color& below) {
        glClearColor(below.r, below.g, below.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        UiPainter painter;
        painter.draw(s.t.engine(), kSize);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize.x) * kSize.y * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return pixels;
    }

    OffscreenContext context_;
    // One layout pixel per framebuffer pixel, so the rects are pixel rects.
    const test::LayoutScreenFor screen_{glm::vec2(kSize)};
    test::UiTestScene s;
};

TEST_F(UiPainterGl, DrawsWhiteTextInsideItsRectOnBlack) {
    label(s.canvas("Canvas"));
    const std::vector<std::uint8_t> pixels = draw(Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_GT(brightestIn(pixels, kSize.x, {32, 12}, {96, 52}), 240) << "the letters";
    EXPECT_LT(brightestIn(pixels, kSize.x, {0, 0}, {16, 64}), 16) << "left of the text";
    EXPECT_LT(brightestIn(pixels, kSize.x, {136, 0}, {256, 64}), 16) << "right of its rect";
}

// Plain panels and text take turns in the list: each keeps its own colour and blending.
TEST_F(UiPainterGl, PlainPanelsBlendOverWhatIsBelowAndTextDrawsOverThem) {
    SceneObject& canvas = s.canvas("Canvas");
    s.panel("Glass", canvas, {0, 0}, {128, 64})
        .get<Image>()
        ->setColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
    label(canvas);
    s.panel("Solid", canvas, {160, 0}, {64, 64}).get<Image>()->setColor(Color(0, 1, 0, 1));
    const std::vector<std::uint8_t> pixels = draw(Color(0.0f, 0.0f, 1.0f, 1.0f));

    const glm::ivec3 glass = pixelAt(pixels, kSize.x, 4, 4);
    EXPECT_NEAR(glass.r, 128, 2) << "half red over blue";
    EXPECT_EQ(glass.g, 0);
    EXPECT_NEAR(glass.b, 127, 2);
    EXPECT_GT(brightestIn(pixels, kSize.x, {32, 12}, {96, 52}), 240) << "the letters over it";
    EXPECT_EQ(pixelAt(pixels, kSize.x, 192, 32), glm::ivec3(0, 255, 0)) << "the opaque panel";
    EXPECT_EQ(pixelAt(pixels, kSize.x, 140, 32), glm::ivec3(0, 0, 255)) << "between the panels";
}

}  // namespace
}  // namespace busway
