#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/ShadowFit.h"

namespace busway {
namespace {

struct SphereCase {
    const char* name;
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
    const Sphere s = transformSphere(model, {{1, 0, 0}, 0.5f});
    EXPECT_EQ(s.centre, glm::vec3(7, 0, 0));
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
}

TEST(SunShadow, HoldsTheViewAndCastersTowardsTheSunAndSnapsToTexels) {
    ViewVolume view;
    view.position = {12.3f, 2.0f, -40.7f};
    view.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    view.aspect = 16.0f / 9.0f;
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.5f));
    constexpr float kRange = 50.0f, kBehind = 80.0f;
    constexpr int kMapSize = 1024;
    const glm::mat4 fit = fitSunShadow(view, sun, kRange, kBehind, kMapSize);

    const auto clip = [&](const glm::vec3& p) { return glm::vec3(fit * glm::vec4(p, 1.0f)); };
    const glm::vec3 ahead = view.position + view.rotation * glm::vec3(0, 0, kRange * 0.9f);
    for (const glm::vec3& p : {view.position, ahead, ahead + sun * (kBehind * 0.9f)}) {
        const glm::vec3 c = clip(p);
        EXPECT_LT(glm::max(glm::abs(c.x), glm::max(glm::abs(c.y), glm::abs(c.z))), 1.0f)
            << "a point of the view or a caster above it falls outside the shadow box";
    }
    EXPECT_GT(clip(ahead + sun * (kBehind * 0.9f)).z, -1.0f);
    EXPECT_LT(clip(ahead + sun * (kBehind * 0.9f)).z, clip(ahead).z) << "nearer the sun";

    // Moving a fraction of a texel keeps the box where it was, so static shadows hold still.
    const float texel = 2.0f / kMapSize;
    ViewVolume nudged = view;
    nudged.position += glm::vec3(0.001f, 0.0f, 0.0f);
    const glm::vec3 before = clip(glm::vec3(0.0f));
    const glm::vec3 after =
        glm::vec3(fitSunShadow(nudged, sun, kRange, kBehind, kMapSize) * glm::vec4(0, 0, 0, 1));
    const float moved = std::max(std::abs(after.x - before.x), std::abs(after.y - before.y));
    EXPECT_TRUE(moved < 1e-4f || std::abs(moved - texel) < 1e-4f)
        << "moved " << moved << " of clip space; a texel is " << texel;
}

}  // namespace
}  // namespace busway
