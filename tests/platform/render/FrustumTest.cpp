/*
 * Checks the geometry behind culling and sun shadows: spheres against a view and against a line of
 * sight, bounds carried through a model matrix, the box fitted around an eye for the sun, and the
 * texels a sphere covers in a shadow map. Simple cases have answers worked out by hand, while the
 * box and the map areas are probed with many points. The map area tests build on the fit: the
 * matrix it returns both produces the areas and places the points they are checked against.
 */
#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/ShadowFit.h"

namespace busway {
namespace {

struct SphereCase {
    const char* name;
    // GoogleTest finds this by argument lookup and prints the case's name in failures instead of
    // its raw bytes.
    friend void PrintTo(const SphereCase& c, std::ostream* os) { *os << c.name; }
    Sphere sphere;
    bool inside;
};

class FrustumCulling : public ::testing::TestWithParam<SphereCase> {};

// A 90-degree square view from the origin along +Z, from 1 m to 100 m.
TEST_P(FrustumCulling, KeepsSpheresThatTouchTheView) {
    const Frustum frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    EXPECT_EQ(frustum.intersects(GetParam().sphere), GetParam().inside);
}

// A sphere stays as long as its radius reaches back to the plane its centre is beyond.
// AroundTheEye has its centre 1.5 m short of the near plane but a radius of 2, so it is kept;
// AboveTheView is (30 - 10) / sqrt(2) = 14.1 m over the top plane with a radius of 5, so it is
// not.
INSTANTIATE_TEST_SUITE_P(
    Frustum, FrustumCulling,
    ::testing::Values(SphereCase{"Ahead", {{0, 0, 10}, 1}, true},
                      SphereCase{"Behind", {{0, 0, -5}, 1}, false},
                      SphereCase{"AroundTheEye", {{0, 0, -0.5f}, 2}, true},
                      SphereCase{"BeyondTheFarPlane", {{0, 0, 102}, 1}, false},
                      SphereCase{"ReachingOverTheFarPlane", {{0, 0, 100.5f}, 1}, true},
                      // The left plane is x = -z; at z = 10 its distance from (-11, 0, 10) is
                      // 1 / sqrt(2).
                      SphereCase{"StraddlingTheLeftEdge", {{-11, 0, 10}, 0.8f}, true},
                      SphereCase{"JustLeftOfTheView", {{-11, 0, 10}, 0.6f}, false},
                      SphereCase{"AboveTheView", {{0, 30, 10}, 5}, false}));

TEST(SightLine, ASphereBlocksItWhereItReachesTheSegment) {
    const SightLine sight{{0, 0, 0}, {0, 0, 10}};
    struct Row {
        Sphere sphere;
        bool blocks;
    };
    // Distance is taken to the segment, not to the endless line: at z = 10.4 a radius of 0.5
    // reaches back to 9.9 and blocks, at 10.6 only to 10.1 and does not. The one at -0.6 stops
    // short of the start in the same way.
    for (const Row& row : {Row{{{0, 0, 5}, 0.5f}, true}, Row{{{0.4f, 0, 5}, 0.5f}, true},
                           Row{{{0.6f, 0, 5}, 0.5f}, false}, Row{{{0, 0, 10.4f}, 0.5f}, true},
                           Row{{{0, 0, 10.6f}, 0.5f}, false}, Row{{{0, 0, -0.6f}, 0.5f}, false}}) {
        SCOPED_TRACE(testing::Message() << row.sphere.centre.x << ", " << row.sphere.centre.z);
        EXPECT_EQ(blocksSight(row.sphere, sight), row.blocks);
    }
    EXPECT_FALSE(blocksSight({{0, 0, 0}, 5.0f}, SightLine{})) << "no subject, no line";
}

TEST(TransformSphere, MovesTheCentreAndGrowsByTheLargestScale) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(2, 3, -1));
    // Scale comes before translation: x = 1 * 2 + 5 = 7. The radius takes the largest factor, 0.5
    // * 3 = 1.5, so the sphere still holds a mesh stretched unevenly.
    const Sphere s = transformSphere(model, {{1, 0, 0}, 0.5f});
    EXPECT_EQ(s.centre, glm::vec3(7, 0, 0));
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
}

TEST(SunShadow, HoldsTheRangeAroundTheEyeAndCastersTowardsTheSun) {
    const glm::vec3 eye{12.3f, 2.0f, -40.7f};
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.5f));
    constexpr float kRange = 50.0f, kBehind = 80.0f, kStep = 10.0f;
    const glm::mat4 fit = fitSunShadow(eye, sun, kRange, kBehind, kStep);
    const auto clip = [&](const glm::vec3& p) { return glm::vec3(fit * glm::vec4(p, 1.0f)); };

    for (const glm::vec3 way : {glm::vec3(1, 0, 0),
                                {-1, 0, 0},
                                {0, 0, 1},
                                {0, 0, -1},
                                {0.6f, 0, -0.8f},
                                {0, 1, 0},
                                {0, -1, 0}}) {
        const glm::vec3 far = eye + way * (kRange * 0.99f);
        // Each direction gives two points: one 49.5 m from the eye, and the same one moved 79.2 m
        // towards the sun. The 0.99 keeps both off the very edge, where rounding would decide.
        for (const glm::vec3& p : {far, far + sun * (kBehind * 0.99f)}) {
            const glm::vec3 c = clip(p);
            EXPECT_LT(glm::max(glm::abs(c.x), glm::max(glm::abs(c.y), glm::abs(c.z))), 1.0f)
                << "a point in range, or a caster above it, falls outside the shadow box";
        }
        EXPECT_LT(clip(far + sun * (kBehind * 0.99f)).z, clip(far).z) << "nearer the sun";
    }
}

TEST(SunShadow, StaysExactlyTheSameWhileTheEyeMovesWithinAStep) {
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.5f));
    constexpr float kStep = 10.0f;
    const auto fit = [&](const glm::vec3& eye) { return fitSunShadow(eye, sun, 60, 80, kStep); };
    // Eyes are placed on the sun's grid through its frame: a step along its axes.
    const glm::mat4 axes = glm::lookAtLH(glm::vec3(0.0f), -sun, glm::vec3(0, 1, 0));
    // The test counts on the fit using these same axes, up vector included; with others the eyes
    // below would fall into different grid cells.
    const glm::mat4 toWorld = glm::inverse(axes);
    const auto world = [&](const glm::vec3& inSunFrame) {
        return glm::vec3(toWorld * glm::vec4(inSunFrame, 1.0f));
    };
    const glm::mat4 held = fit(world({2.0f, 3.0f, 4.0f}));
    // Both eyes lie between 0 and 10 on every axis, so they share a cell, while x = 12 is in the
    // next. Equality is exact because even a shift of part of a texel makes shadow edges crawl.
    EXPECT_EQ(fit(world({7.5f, 9.0f, 1.0f})), held);
    EXPECT_NE(fit(world({12.0f, 3.0f, 4.0f})), held) << "a step on, the box follows";
}

// The sun's box around an eye, drawn into a map of 1000 texels a side.
class MapAreas : public ::testing::Test {
  protected:
    static constexpr int kSize = 1000;
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.5f));
    // Has to stay declared after sun: members are initialised in order of declaration, and the box
    // is built from it.
    const glm::mat4 box = fitSunShadow({3, 0, -7}, sun, 50, 80, 8);
    glm::vec2 texel(const glm::vec3& p) const {
        // Takes clip -1..1 to 0..kSize, so clip 0 lands on texel 500.
        return (glm::vec2(box * glm::vec4(p, 1.0f)) + 1.0f) * 0.5f * static_cast<float>(kSize);
    }
};

TEST_F(MapAreas, HoldEveryTexelASphereCoversAndLittleMore) {
    for (const Sphere& s :
         {Sphere{{3, 1, -7}, 2.0f}, Sphere{{-20, 4, 12}, 0.3f}, Sphere{{30, 0, -40}, 7.5f}}) {
        const MapArea area = mapAreaOf(box, s, kSize);
        glm::vec2 low(1e9f), high(-1e9f);
        // Walks the sphere's surface, a full turn in a and nearly pole to pole in b. The area's x1
        // and y1 are exclusive, so a texel index has to stay below them.
        for (float a = 0.0f; a < 6.3f; a += 0.1f)
            for (float b = -1.5f; b <= 1.5f; b += 0.1f) {
                const glm::vec3 on =
                    s.centre + s.radius * glm::vec3(std::cos(a) * std::cos(b), std::sin(b),
                                                    std::sin(a) * std::cos(b));
                const glm::vec2 t = texel(on);
                low = glm::min(low, t);
                high = glm::max(high, t);
                EXPECT_LE(area.x0, std::floor(t.x));
                EXPECT_LT(std::floor(t.x), area.x1);
                EXPECT_LE(area.y0, std::floor(t.y));
                EXPECT_LT(std::floor(t.y), area.y1);
            }
        // The 4 spare texels leave room for rounding outwards at both ends and for the gaps
        // between the sampled points.
        EXPECT_LE(area.x1 - area.x0, high.x - low.x + 4) << "no more than the sphere's texels";
        EXPECT_LE(area.y1 - area.y0, high.y - low.y + 4) << "no more than the sphere's texels";
    }
}

TEST_F(MapAreas, AreClippedToTheMapAndEmptyBesideIt) {
    // Clip (1, 0, 0) is the middle of the box's right side, so half of this sphere lies outside
    // the map and its area has to stop at kSize.
    const glm::vec3 right = glm::vec3(glm::inverse(box) * glm::vec4(1, 0, 0, 1));
    const MapArea edge = mapAreaOf(box, {right, 1.0f}, kSize);
    EXPECT_EQ(edge.x1, kSize);
    EXPECT_FALSE(edge.empty());
    const glm::vec3 beyond = glm::vec3(glm::inverse(box) * glm::vec4(1.5f, 0, 0, 1));
    EXPECT_TRUE(mapAreaOf(box, {beyond, 1.0f}, kSize).empty());
    const glm::vec3 below = glm::vec3(glm::inverse(box) * glm::vec4(0, -3, 0, 1));
    EXPECT_TRUE(mapAreaOf(box, {below, 1.0f}, kSize).empty());
}

TEST(MapArea, JoinedHoldsBothAndAnEmptyOneAddsNothing) {
    const MapArea a{2, 3, 10, 8}, b{5, 1, 12, 4}, none{};
    // Corners are x0, y0, x1, y1: the lower of each start, min(3, 1) = 1, and the higher of each
    // end, max(10, 12) = 12. An empty area has to be left out of this, or its zeros would drag the
    // start to 0.
    EXPECT_EQ(a.joined(b), (MapArea{2, 1, 12, 8}));
    EXPECT_EQ(a.joined(none), a);
    EXPECT_EQ(none.joined(b), b);
    // No width is enough to be empty, whatever the height.
    EXPECT_TRUE(none.joined(MapArea{4, 4, 4, 9}).empty());
}

}  // namespace
}  // namespace busway
