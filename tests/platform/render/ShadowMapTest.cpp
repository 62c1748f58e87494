#include "platform/render/gl/ShadowMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/render/RenderTestSupport.h"

namespace busway {
namespace {

constexpr int kTexels = 64;

// The maps are painted with scissored depth clears (what a caster pass leaves is just depth),
// then the looked-up map is read back and compared texel by texel.
class ShadowMapTest : public test::RenderTest {
  public:
    using Depths = std::vector<float>;

    static void paint(const MapArea& area, float depth) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
        glClearDepth(depth);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
    }
    static void paint(Depths& map, const MapArea& area, float depth) {
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x)
                map[y * kTexels + x] = depth;
    }
    // A kept map: a near square on a far background, both in `map` and in the shadow map.
    void keep(Depths& map, float near) {
        maps->bindKeptForDrawing(kTexels);
        map.assign(kTexels * kTexels, 1.0f);
        paint(MapArea{0, 0, kTexels, kTexels}, 0.8f);
        paint(map, MapArea{0, 0, kTexels, kTexels}, 0.8f);
        paint(MapArea{8, 8, 40, 30}, near);
        paint(map, MapArea{8, 8, 40, 30}, near);
    }
    // One frame's moving casters over the kept map (or over nothing), read back.
    // The casters are a clear of the whole map: only the scissor holds them to their area.
    Depths frame(const MapArea& casters, bool withKept) {
        maps->bindForDrawing(kTexels, withKept, casters);
        glClearDepth(0.1);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        glDisable(GL_SCISSOR_TEST);
        Depths read(kTexels * kTexels);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kTexels, kTexels, GL_DEPTH_COMPONENT, GL_FLOAT, read.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return read;
    }
    static void expectSame(const Depths& read, const Depths& wanted, const std::string& when) {
        int wrong = 0;
        for (std::size_t i = 0; i < read.size(); ++i)
            if (std::abs(read[i] - wanted[i]) > 1e-3f && wrong++ < 3)
                ADD_FAILURE() << when << ": texel " << i % kTexels << "," << i / kTexels
                              << " holds " << read[i] << ", not " << wanted[i];
    }

    // Each test runs once copying texels directly (where the context can) and once by blits.
    static constexpr bool kCopyWays[] = {true, false};
    void make(bool copyImages) { maps.emplace(copyImages && ShadowMap::contextCopiesImages()); }

    std::optional<ShadowMap> maps;
};

// Frame after frame the casters move about: wherever they were last frame the kept map shows
// again, just as if the whole kept map had been copied under them each frame.
TEST_F(ShadowMapTest, TheLookedUpMapIsTheKeptMapUnderEachFramesCasters) {
    const std::vector<MapArea> steps = {{10, 10, 20, 20}, {30, 12, 50, 40}, {0, 0, 5, 64}, {},
                                        {40, 40, 64, 64}, {12, 14, 22, 24}};
    for (const bool copyImages : kCopyWays) {
        SCOPED_TRACE(copyImages ? "copying images" : "by blits");
        make(copyImages);
        Depths kept;
        keep(kept, 0.3f);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Depths wanted = kept;
            paint(wanted, steps[i], 0.1f);
            expectSame(frame(steps[i], true), wanted, "frame " + std::to_string(i));
        }
    }
}

struct ChangeCase {
    const char* name;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
    // Changes the kept map (or leaves it out) between two frames; true when it is still used.
    bool (*change)(ShadowMapTest& test, ShadowMapTest::Depths& kept);
};

class KeptMapChanges : public ShadowMapTest, public ::testing::WithParamInterface<ChangeCase> {};

// After the kept map changes, or stops being used, no texel of the old one is left anywhere.
TEST_P(KeptMapChanges, LeaveNothingOfTheOldOne) {
    for (const bool copyImages : kCopyWays) {
        SCOPED_TRACE(copyImages ? "copying images" : "by blits");
        make(copyImages);
        Depths kept;
        keep(kept, 0.3f);
        frame({10, 10, 20, 20}, true);
        const bool withKept = GetParam().change(*this, kept);
        Depths wanted = withKept ? kept : Depths(kTexels * kTexels, 1.0f);
        paint(wanted, {30, 30, 36, 36}, 0.1f);
        expectSame(frame({30, 30, 36, 36}, withKept), wanted, GetParam().name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShadowMap, KeptMapChanges,
    ::testing::Values(ChangeCase{"Redrawn",
                                 [](ShadowMapTest& test, ShadowMapTest::Depths& kept) {
                                     test.keep(kept, 0.5f);
                                     return true;
                                 }},
                      ChangeCase{"NextOneTakesItsPlace",
                                 [](ShadowMapTest& test, ShadowMapTest::Depths& kept) {
                                     // Cleared, and half drawn: a square of its own.
                                     test.maps->bindNextForDrawing(kTexels, true);
                                     kept.assign(kTexels * kTexels, 1.0f);
                                     ShadowMapTest::paint(MapArea{20, 2, 60, 12}, 0.4f);
                                     ShadowMapTest::paint(kept, MapArea{20, 2, 60, 12}, 0.4f);
                                     test.maps->keepNext();
                                     return true;
                                 }},
                      ChangeCase{"NoLongerUsed",
                                 [](ShadowMapTest&, ShadowMapTest::Depths&) { return false; }}));

}  // namespace
}  // namespace busway
