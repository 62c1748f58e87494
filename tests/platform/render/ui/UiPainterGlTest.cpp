#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/OffscreenContext.h"
#include "platform/render/ui/UiPainter.h"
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

// Needs GL: on a machine without it the context throws and the test fails, as it should.
TEST(UiPainterGl, DrawsWhiteTextInsideItsRectOnBlack) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const glm::ivec2 size(256, 64);
    OffscreenContext context(size);
    // One layout pixel per framebuffer pixel, so the rects below are pixel rects.
    const test::LayoutScreenFor screen{glm::vec2(size)};
    test::UiTestScene s;
    auto& text = s.rect("Label", s.canvas("Canvas"), {0, 0}, {128, 64}).addComponent<Text>();
    text.setText("HI");
    text.setFontSize(40);
    text.setAlignment(TextAlignment::Center);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    UiPainter painter;
    painter.draw(s.t.engine(), size);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_GT(brightestIn(pixels, size.x, {32, 12}, {96, 52}), 240) << "the letters";
    EXPECT_LT(brightestIn(pixels, size.x, {0, 0}, {16, 64}), 16) << "left of the text";
    EXPECT_LT(brightestIn(pixels, size.x, {136, 0}, {256, 64}), 16) << "right of its rect";
}

}  // namespace
}  // namespace busway
