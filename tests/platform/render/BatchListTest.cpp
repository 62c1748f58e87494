#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <string>
#include <vector>

#include "platform/render/gl/DrawBatches.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace busway::test {
namespace {

Drawable placed(const GpuMesh& mesh, const GpuMaterial& material, const Sphere& bounds) {
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), bounds.centre);
    return {&mesh, &material, {model, glm::vec4(1.0f)}, bounds, false, false, false, 1u};
}

Frustum viewFrom(const glm::vec3& eye, const glm::vec3& forward) {
    const glm::vec3 up = std::abs(forward.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return Frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 2.0f, 0.1f, 500.0f) *
                   glm::lookAtLH(eye, eye + forward, up));
}

const glm::vec3 kAhead{0, 0, 1};
const glm::vec3 kDown{0, -1, 0};

// What the view draws first hides what comes after before it is shaded: standing things nearest
// first, then the level sheets they stand on, then the blended ones farthest first; the
// instances of each batch in the same order as the batches.
TEST_F(RenderTest, BatchesAndTheirInstancesComeInTheOrderThatHidesMost) {
    GpuMaterial solid, glass;
    glass.colour.a = 0.5f;
    GpuMesh road, house, lamp, window;
    road.flat = true;
    std::vector<Drawable> drawables = {
        placed(road, solid, {{0, 0, 5}, 7}),      placed(house, solid, {{0, 1, 30}, 3}),
        placed(house, solid, {{0, 1, 20}, 3}),    placed(lamp, solid, {{0, 1, 12}, 1}),
        placed(window, glass, {{0, 1, 10}, 1}),   placed(window, glass, {{0, 1, 40}, 1})};
    for (Drawable& d : drawables)
        d.transparent = d.material == &glass;
    std::stable_sort(drawables.begin(), drawables.end(), drawOrderLess);
    BatchList list;
    list.build(drawables, viewFrom({0, 1, 0}, kAhead), {0, 1, 0}, 1000.0f, BatchPass::View, 1u);
    std::vector<std::pair<const GpuMesh*, float>> drawn;  // each instance's mesh and distance
    for (const Batch& batch : list.batches())
        for (std::size_t i = 0; i < batch.count; ++i)
            drawn.emplace_back(batch.mesh, list.instances()[batch.firstInstance + i].model[3].z);
    const std::vector<std::pair<const GpuMesh*, float>> wanted = {
        {&lamp, 12}, {&house, 20}, {&house, 30}, {&road, 5}, {&window, 40}, {&window, 10}};
    EXPECT_EQ(drawn, wanted);
}

// Which of a view's batches look up the shadow map: only what comes nearer than the depth at
// which shadows have faded out (60 m here), judged by the view depth its bounds can reach.
constexpr float kShadowDepth = 60.0f;

struct ShadowCase {
    const char* name;
    glm::vec3 eye;
    glm::vec3 forward;
    bool flat;                     // level sheets: their bounds are discs in the ground plane
    std::vector<Sphere> objects;  // all of one mesh and material: one run
    float shadowDepth;
    // Whether each batch the view draws looks up shadows, in draw order.
    std::vector<bool> shadowed;
};

class ShadowBatches : public RenderTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowBatches, LookUpShadowsOnlyWhereTheyCanShow) {
    const ShadowCase& c = GetParam();
    GpuMaterial material;
    GpuMesh mesh;
    mesh.flat = c.flat;
    std::vector<Drawable> drawables;
    for (const Sphere& bounds : c.objects)
        drawables.push_back(placed(mesh, material, bounds));
    BatchList list;
    ViewDetail detail;
    detail.forward = c.forward;
    detail.shadowDepth = c.shadowDepth;
    list.build(drawables, viewFrom(c.eye, c.forward), c.eye, 1000.0f, BatchPass::View, 1u, {},
               detail);
    std::vector<bool> shadowed;
    for (const Batch& batch : list.batches())
        shadowed.push_back(batch.shadowed);
    EXPECT_EQ(shadowed, c.shadowed);
}

INSTANTIATE_TEST_SUITE_P(
    Render, ShadowBatches,
    ::testing::Values(
        ShadowCase{"OneNearInstanceShadowsItsBatch",
                   {0, 1, 0},
                   kAhead,
                   false,
                   {{{0, 1, 100}, 1}, {{0, 1, 20}, 1}},
                   kShadowDepth,
                   {true}},
        ShadowCase{"AllInstancesBeyond",
                   {0, 1, 0},
                   kAhead,
                   false,
                   {{{0, 1, 100}, 1}, {{0, 1, 70}, 1}},
                   kShadowDepth,
                   {false}},
        // 64 m away, but at the side of the view only 39 m deep: its shadows still show there.
        ShadowCase{"OffToTheSideDepthCounts",
                   {0, 1, 0},
                   kAhead,
                   false,
                   {{{50, 1, 40}, 1}},
                   kShadowDepth,
                   {true}},
        ShadowCase{"BoundsReachingIntoTheRange",
                   {0, 1, 0},
                   kAhead,
                   false,
                   {{{0, 1, 70}, 15}},
                   kShadowDepth,
                   {true}},
        // A camera 80 m above the town sees the whole ground sheet 80 m deep, however wide.
        ShadowCase{"GroundSheetFromHighAbove",
                   {0, 80, 0},
                   kDown,
                   true,
                   {{{0, 0, 0}, 300}},
                   kShadowDepth,
                   {false}},
        ShadowCase{"GroundSheetFromLowAbove",
                   {0, 40, 0},
                   kDown,
                   true,
                   {{{0, 0, 0}, 300}},
                   kShadowDepth,
                   {true}},
        ShadowCase{"GroundSheetAlongTheView",
                   {0, 1.5f, 0},
                   kAhead,
                   true,
                   {{{0, 0, 150}, 300}},
                   kShadowDepth,
                   {true}},
        ShadowCase{"NoShadowsInTheView",
                   {0, 1, 0},
                   kAhead,
                   false,
                   {{{0, 1, 20}, 1}},
                   0.0f,
                   {false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busway::test
