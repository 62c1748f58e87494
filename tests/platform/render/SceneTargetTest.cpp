/*
 * Draws into a SceneTarget on a live GL context and checks the result by asking GL. One test binds
 * a target at several sizes and sample counts and expects a complete framebuffer each time. The
 * other paints a two-coloured picture, presents it into a rectangle of the window and reads single
 * pixels back. The window is cleared to black before presenting, so a pixel outside the rectangle
 * shows whether the picture spilled over.
 */
#include "platform/render/gl/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "tests/platform/render/RenderTestSupport.h"

namespace busway::test {
namespace {

using SceneTargetTest = RenderTest;

// The colours differ in every channel, so a blend of the two equals neither, and exact comparison
// exposes blurring.
constexpr glm::ivec4 kLeft{200, 40, 30, 255}, kRight{20, 90, 210, 255};

// A picture of `size` whose left half is kLeft and right half kRight.
void paintHalves(SceneTarget& target, glm::ivec2 size, int samples) {
    target.bind(size, samples);
    glViewport(0, 0, size.x, size.y);
    // Clears ignore the viewport but obey the scissor, so it must be off for the full clear and on
    // for the left half.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kRight.r / 255.0f, kRight.g / 255.0f, kRight.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, size.x / 2, size.y);
    glClearColor(kLeft.r / 255.0f, kLeft.g / 255.0f, kLeft.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// The window's pixel at (x, y) from its bottom-left corner.
glm::ivec4 windowPixel(int x, int y) {
    std::uint8_t rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // This reads whichever framebuffer is bound for reading, so the window's has to be bound by
    // then.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST_F(SceneTargetTest, IsCompleteAtAnySizeAndSampleCount) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    SceneTarget target;
    // Zero asks for no multisampling; the other count is capped at what the context offers.
    for (const int samples : {0, std::min(4, static_cast<int>(most))})
        for (const glm::ivec2 size : {glm::ivec2(1, 1), {33, 17}, {640, 360}}) {
            // The same target is bound again for each combination, so changing size or sample
            // count is tested too.
            target.bind(size, samples);
            GLint bound = 0;
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
            // Framebuffer 0 is the window's own and could pass the completeness check in the
            // target's place.
            EXPECT_NE(bound, 0) << size.x << "x" << size.y << ", " << samples << " samples";
            EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE))
                << size.x << "x" << size.y << ", " << samples << " samples";
        }
}

struct PresentCase {
    const char* name;
    friend void PrintTo(const PresentCase& c, std::ostream* os) { *os << c.name; }
    glm::ivec2 picture;
    int samples;
    PixelRect into;
    bool sharpEdge;  // the picture fits `into` a whole number of times
};

class PresentedPictures : public RenderTest, public ::testing::WithParamInterface<PresentCase> {};

// The picture covers its rectangle and nothing else with the scene's own colours; at a whole
// multiple of its size the edge between the halves stays sharp.
TEST_P(PresentedPictures, KeepTheScenesColoursInTheirRectangle) {
    const PresentCase& c = GetParam();
    PresentPass pass;
    SceneTarget target;
    paintHalves(target, c.picture, c.samples);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kSize.x, kSize.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL can hold several errors at once. Emptying them here means the check below sees only what
    // present() raised.
    while (glGetError() != GL_NO_ERROR) {
    }
    target.present(pass, 0, c.into);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const PixelRect& r = c.into;
    // Probes lie just inside the border or at quarter points, away from the middle edge. For {30,
    // 20, 30, 24} they are (31, 32) and (37, 21) on the left, (58, 32) and (52, 42) on the right;
    // the sharp edge lies between columns 44 and 45.
    const int middle = r.y + r.height / 2;
    EXPECT_EQ(windowPixel(r.x + 1, middle), kLeft);
    EXPECT_EQ(windowPixel(r.x + r.width / 4, r.y + 1), kLeft);
    EXPECT_EQ(windowPixel(r.x + r.width - 2, middle), kRight);
    EXPECT_EQ(windowPixel(r.x + 3 * r.width / 4, r.y + r.height - 2), kRight);
    if (c.sharpEdge) {
        EXPECT_EQ(windowPixel(r.x + r.width / 2 - 1, middle), kLeft) << "the edge blurred";
        EXPECT_EQ(windowPixel(r.x + r.width / 2, middle), kRight) << "the edge blurred";
    }
    const glm::ivec4 black{0, 0, 0, 255};
    // A side that touches the window's border has no pixel beyond it to read, so each check is
    // conditional.
    if (r.x > 0) {
        EXPECT_EQ(windowPixel(r.x - 1, middle), black);
    }
    if (r.y > 0) {
        EXPECT_EQ(windowPixel(r.x + 1, r.y - 1), black);
    }
    if (r.x + r.width < kSize.x) {
        EXPECT_EQ(windowPixel(r.x + r.width, middle), black);
    }
}

// Enlarging 48 to 64 is a factor of 4/3, so the edge pixels are left unchecked there. The
// multisampled cases cover enlarging, equal size, and a smaller rectangle both at the origin and
// away from it.
INSTANTIATE_TEST_SUITE_P(
    SceneTarget, PresentedPictures,
    ::testing::Values(PresentCase{"SameSize", {64, 64}, 0, {0, 0, 64, 64}, true},
                      PresentCase{"TwiceTheSize", {32, 32}, 0, {0, 0, 64, 64}, true},
                      PresentCase{"ThriceIntoACorner", {10, 8}, 0, {30, 20, 30, 24}, true},
                      PresentCase{"AThirdLarger", {48, 48}, 0, {0, 0, 64, 64}, false},
                      PresentCase{"Multisampled", {32, 32}, 4, {0, 0, 64, 64}, true},
                      PresentCase{"MultisampledSameSize", {64, 64}, 4, {0, 0, 64, 64}, true},
                      PresentCase{"MultisampledIntoACorner", {32, 32}, 4, {0, 0, 32, 32}, true},
                      PresentCase{"MultisampledOffCorner", {32, 32}, 4, {16, 16, 32, 32}, true},
                      PresentCase{"IntoAQuarter", {32, 32}, 0, {32, 32, 32, 32}, true},
                      PresentCase{"StretchedWider", {32, 32}, 0, {0, 16, 64, 32}, false}));

}  // namespace
}  // namespace busway::test
