#include <vector>

#include "platform/render/gl/DrawBatches.h"
#include "platform/render/mesh/FarMeshes.h"
#include "platform/render/mesh/Primitives.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace busway::test {
namespace {

// One object's view coverage frame by frame (kUnseen: out of sight that frame), against a switch
// at 1.0, and the version each frame draws: far under the switch, near again only above the
// band, the last choice in it.
constexpr float kUnseen = -1.0f;

struct CoverageCase {
    const char* name;
    std::vector<float> coverage;
    std::vector<bool> far;
};

class DetailBand : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(DetailBand, KeepsTheLastChoiceBetweenTheSwitchAndTheBand) {
    DetailMemory memory;
    const int object = 0;
    const CoverageCase& c = GetParam();
    for (std::size_t frame = 0; frame < c.coverage.size(); ++frame) {
        memory.beginView();
        if (c.coverage[frame] == kUnseen) continue;
        EXPECT_EQ(memory.drawsFar(&object, c.coverage[frame], 1.0f), c.far[frame])
            << "frame " << frame << " at " << c.coverage[frame];
    }
}

constexpr float kInBand = 1.0f + (DetailMemory::kBand - 1.0f) * 0.5f;
constexpr float kAboveBand = DetailMemory::kBand * 1.05f;

INSTANTIATE_TEST_SUITE_P(
    MeshDetail, DetailBand,
    ::testing::Values(
        CoverageCase{
            "ComingNearer", {0.8f, kInBand, kAboveBand, kInBand}, {true, true, false, false}},
        CoverageCase{"GoingAway", {kAboveBand, kInBand, 0.9f, kInBand}, {false, false, true, true}},
        CoverageCase{"FirstSeenInTheBandDrawsNear", {kInBand}, {false}},
        // An object out of sight for a frame is forgotten, and picks afresh.
        CoverageCase{"ForgottenWhenNotSeen", {0.8f, kUnseen, kInBand}, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The far one of two objects in a view without shadows: the counts are the view's alone.
class MeshDetailTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        QualitySettings::setLevel(0);
        // 96 triangles near, 12 far; scaled 5 times it switches at 100 m.
        AssetRegistry::global().addProceduralMesh("mesh/test_tower", makeCylinder(0.5f, 1.0f));
        addFarMesh(AssetRegistry::global(), "mesh/test_tower", makeBox(glm::vec3(1.0f)), 20.0f);
        camera({0, 1, 0}, {0, 0, 0});
    }

    MeshRenderer& tower(float ahead) {
        MeshRenderer& r = mesh({0, 1, ahead}, kRed, glm::vec3(5.0f));
        r.mesh.name = "mesh/test_tower";
        r.castShadows = false;
        return r;
    }
    std::int64_t trianglesDrawn() {
        draw();
        return renderer_->stats().triangles;
    }

    static constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr std::int64_t kNear = 96, kFar = 12;
};

TEST_F(MeshDetailTest, AFarObjectDrawsItsFarVersionAndKeepsItInTheBand) {
    MeshRenderer& far = tower(120.0f);
    tower(60.0f);
    EXPECT_EQ(trianglesDrawn(), kNear + kFar);
    // 95 m is inside the band: the far one stays far, until it comes clearly nearer.
    far.object().transform().setPosition({0, 1, 95.0f});
    EXPECT_EQ(trianglesDrawn(), kNear + kFar);
    far.object().transform().setPosition({0, 1, 80.0f});
    EXPECT_EQ(trianglesDrawn(), 2 * kNear);
    far.object().transform().setPosition({0, 1, 95.0f});
    EXPECT_EQ(trianglesDrawn(), 2 * kNear) << "back in the band it stays near";
}

TEST_F(MeshDetailTest, ShadowsAreCastByTheFarVersion) {
    QualitySettings::setLevel(QualitySettings::kDefaultLevel);
    tower(20.0f).castShadows = true;
    EXPECT_EQ(trianglesDrawn(), kNear + kFar);
}

// The top preset draws props to 400 m, where a half-metre box covers under a pixel and a half.
TEST_F(MeshDetailTest, SmallPropsThatCoverNextToNothingAreLeftOut) {
    QualitySettings::setLevel(QualitySettings::kLevelCount - 1);
    for (float ahead : {20.0f, 150.0f, 250.0f}) {
        MeshRenderer& box = mesh({0, 1, ahead}, kRed, glm::vec3(0.5f));
        box.castShadows = false;
    }
    EXPECT_EQ(trianglesDrawn(), 2 * 12) << "the boxes at 20 and 150 m, not the one at 250 m";
}

}  // namespace
}  // namespace busway::test
