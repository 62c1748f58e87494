#include "platform/render/gl/DrawOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace busway {
namespace {

// Two meshes and two materials to tell drawables apart by; the tint's red channel names each
// drawable by its place in the scene.
struct Looks {
    std::array<GpuMesh, 2> meshes{};
    std::array<GpuMaterial, 2> materials{};

    Drawable make(int mesh, int material, bool transparent, float name) const {
        Drawable d{&meshes[mesh], &materials[material], {glm::mat4(1.0f), glm::vec4(name)},
                   {},           false,                false,
                   transparent,  1u};
        return d;
    }
};

std::string namesOf(const std::vector<Drawable>& drawables) {
    std::string names;
    for (const Drawable& d : drawables)
        names += std::to_string(static_cast<int>(d.instance.tint.r)) + " ";
    return names;
}

class DrawOrderTest : public ::testing::Test {
  protected:
    // The scene as gathered: {mesh, material, transparent} in scene order.
    std::string sorted(const std::vector<std::array<int, 3>>& scene) {
        std::vector<Drawable> drawables;
        for (std::size_t i = 0; i < scene.size(); ++i)
            drawables.push_back(looks.make(scene[i][0], scene[i][1], scene[i][2] != 0,
                                           static_cast<float>(i)));
        order.sort(drawables);
        for (std::size_t i = 1; i < drawables.size(); ++i)
            EXPECT_FALSE(drawOrderLess(drawables[i], drawables[i - 1])) << "at " << i;
        return namesOf(drawables);
    }

    Looks looks;
    DrawOrder order;  // kept across frames, as the renderer keeps it
};

TEST_F(DrawOrderTest, LikeDrawablesLieTogetherInSceneOrderOpaqueBeforeTransparent) {
    // Meshes sort by where they lie in memory; the test reads off which comes first.
    const int low = &looks.meshes[0] < &looks.meshes[1] ? 0 : 1;
    const int high = 1 - low;
    EXPECT_EQ(sorted({{high, 0, 0}, {low, 0, 1}, {low, 0, 0}, {high, 0, 0}, {low, 0, 0}}),
              "2 4 0 3 1 ");
}

TEST_F(DrawOrderTest, TheLastOrderServesOnlyWhileItStillHolds) {
    const int low = &looks.meshes[0] < &looks.meshes[1] ? 0 : 1;
    const int high = 1 - low;
    // Frame after frame the same: the same order.
    EXPECT_EQ(sorted({{high, 0, 0}, {low, 0, 0}, {high, 0, 0}}), "1 0 2 ");
    EXPECT_EQ(sorted({{high, 0, 0}, {low, 0, 0}, {high, 0, 0}}), "1 0 2 ");
    // A drawable changed its mesh: sorted anew.
    EXPECT_EQ(sorted({{low, 0, 0}, {high, 0, 0}, {high, 0, 0}}), "0 1 2 ");
    // One turned transparent: it goes last.
    EXPECT_EQ(sorted({{low, 0, 1}, {high, 0, 0}, {high, 0, 0}}), "1 2 0 ");
    // One more, and one fewer.
    EXPECT_EQ(sorted({{low, 0, 1}, {high, 0, 0}, {high, 0, 0}, {low, 0, 0}}), "3 1 2 0 ");
    EXPECT_EQ(sorted({{high, 0, 0}, {low, 0, 0}}), "1 0 ");
    EXPECT_EQ(sorted({}), "");
}

}  // namespace
}  // namespace busway
