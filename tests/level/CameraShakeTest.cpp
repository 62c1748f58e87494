/*
 * Checks that the camera shake stays within its two radii around the start position, moves only in
 * x and y, and does not drift away. Shaking builds an engine with a seeded camera at kStart, and
 * each test runs frames and measures the offset from there.
 */
#include "level/CameraShake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

constexpr glm::vec3 kStart{10.0f, 2.0f, -4.0f};

struct Shaking {
    test::TestEngine t;
    SceneObject& camera = t.create("ShakeCamera");
    CameraShake& shake;

    explicit Shaking(unsigned seed) : shake(camera.addComponent<CameraShake>()) {
        // Seed and position are set after the component is added but before the first frame, so
        // the script must not fix its start position any earlier than that frame. The fixed seed
        // makes a failure repeatable.
        Random::global().seed(seed);
        camera.transform().setPosition(kStart);
    }
};

TEST(CameraShakeTest, WandersInWorldXAndYWithinBothRadii) {
    for (unsigned seed : {1u, 7u, 2024u}) {
        Shaking s(seed);
        // In the worst case both layers push the same way, so the limit is the sum of the radii;
        // the small addition below allows for rounding.
        const float reach = s.shake.bigRadius + s.shake.smallRadius;
        float widest = 0.0f;
        for (int frame = 0; frame < 3000; ++frame) {
            s.t.frame();
            const glm::vec3 offset = s.camera.transform().position() - kStart;
            ASSERT_LE(std::fabs(offset.x), reach + 1e-4f) << "seed " << seed << " frame " << frame;
            ASSERT_LE(std::fabs(offset.y), reach + 1e-4f) << "seed " << seed << " frame " << frame;
            ASSERT_EQ(offset.z, 0.0f);
            widest = std::max({widest, std::fabs(offset.x), std::fabs(offset.y)});
        }
        // It shakes, and the slow layer carries it well beyond the fast one's reach.
        EXPECT_GT(widest, s.shake.smallRadius) << "seed " << seed;
    }
}

TEST(CameraShakeTest, ComesBackAroundItsStartWhenSomethingElseMovesIt) {
    Shaking s(3);
    s.shake.bigRadius = 1.0f;
    s.shake.smallRadius = 0.25f;
    s.t.frame();
    // All three axes are moved, z included, so the script has to write the whole position again
    // and not add to what it finds.
    s.camera.transform().setPosition({500.0f, -80.0f, 3.0f});
    s.t.frame();
    const glm::vec3 offset = s.camera.transform().position() - kStart;
    EXPECT_LE(std::fabs(offset.x), 1.25f);
    EXPECT_LE(std::fabs(offset.y), 1.25f);
    EXPECT_EQ(offset.z, 0.0f);
}

}  // namespace
}  // namespace busway
