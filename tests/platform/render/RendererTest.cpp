#include "platform/render/Renderer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Lighting.h"
#include "platform/render/ShaderBinaries.h"
#include "platform/render/StillTracker.h"
#include "platform/render/mesh/Primitives.h"
#include "platform/render/gl/ViewCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/platform/render/ui/UiDrawChecks.h"

namespace busway::test {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kCentre = RenderTest::kSize.x / 2;

using RendererTest = RenderTest;

// Pixels that differ between two pictures within columns x0..x1 and rows y0..y1 (from the top,
// ends excluded); the whole picture by default.
int differingPixels(const Picture& a, const Picture& b,
                    const glm::ivec4& region = {0, 0, RenderTest::kSize.x, RenderTest::kSize.y}) {
    int differing = 0;
    for (int y = region.y; y < region.w; ++y)
        for (int x = region.x; x < region.z; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
            if (!std::equal(a.rgba.begin() + at, a.rgba.begin() + at + 4, b.rgba.begin() + at))
                ++differing;
        }
    return differing;
}

TEST_F(RendererTest, ABoxInFrontOfTheCameraCoversTheCentreAndTheSkyShowsInTheCorners) {
    camera({0, 1, -5}, {0, 0, 0});
    const Picture sky = draw();
    EXPECT_GT(pixelSpread(sky), 5) << "the sky is a gradient, not a flat clear";

    mesh({0, 1, 0}, kRed);
    const Picture scene = draw();
    EXPECT_TRUE(reddish(pixel(scene, kCentre, kCentre)));
    for (const glm::ivec2 corner : {glm::ivec2(0, 0), {63, 0}, {0, 63}, {63, 63}})
        EXPECT_EQ(pixel(scene, corner.x, corner.y), pixel(sky, corner.x, corner.y));
}

struct FacingCase {
    const char* name;
    friend void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }
    glm::vec3 eye, euler, scale;
    bool seen;
};

class FacesAreCulledByWinding : public RenderTest,
                                public ::testing::WithParamInterface<FacingCase> {};

// A square facing +Y with outward winding: seen from above, culled from below, and a mirrored
// copy (negative scale) is still seen from its front.
TEST_P(FacesAreCulledByWinding, OnlyOutwardFacesDraw) {
    MeshData quad;
    quad.positions = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    quad.normals.assign(4, glm::vec3(0, 1, 0));
    quad.uvs.assign(4, glm::vec2(0.0f));
    quad.indices = {0, 1, 2, 0, 2, 3};
    AssetRegistry::global().addProceduralMesh("test/quad_up", quad);

    const FacingCase& c = GetParam();
    camera(c.eye, c.euler);
    const Picture sky = draw();
    mesh({0, 0, 0}, kRed, c.scale).mesh.name = "test/quad_up";
    const Picture scene = draw();
    EXPECT_EQ(reddish(pixel(scene, kCentre, kCentre)), c.seen);
    if (!c.seen) {
        EXPECT_EQ(pixel(scene, kCentre, kCentre), pixel(sky, kCentre, kCentre));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, FacesAreCulledByWinding,
    ::testing::Values(FacingCase{"FromAbove", {0, 3, 0}, {90, 0, 0}, {4, 1, 4}, true},
                      FacingCase{"FromBelow", {0, -3, 0}, {-90, 0, 0}, {4, 1, 4}, false},
                      FacingCase{"MirroredFromAbove", {0, 3, 0}, {90, 0, 0}, {-4, 1, 4}, true}));

TEST_F(RendererTest, AViewportCameraDrawsOnlyInItsRectangle) {
    // At full scene resolution: a scaled scene blurs the rectangle's edge as it is stretched.
    constexpr int kFullResolution = 3;
    ASSERT_EQ(QualitySettings::preset(kFullResolution).resolutionScale, 1.0f);
    QualitySettings::setLevel(kFullResolution);
    camera({0, 1, -5}, {0, 180, 0});  // looking away from the box
    mesh({0, 1, 0}, kRed);
    Camera& minimap = camera({0, 1, -5}, {0, 0, 0}, "Untagged");
    minimap.depth = 1.0f;
    minimap.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    minimap.setEnabled(false);
    const Picture without = draw();
    minimap.setEnabled(true);
    const Picture with = draw();

    EXPECT_TRUE(reddish(pixel(with, 48, 16))) << "the centre of the top-right quarter";
    EXPECT_FALSE(reddish(pixel(without, 48, 16)));
    int differing = 0;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x)
            if ((x < 32 || y >= 32) && pixel(with, x, y) != pixel(without, x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels outside the minimap's rectangle changed";
}

TEST_F(RendererTest, ALayerDrawsOnlyForCamerasThatAskForItAndPropsStayOutOfTheSubjectsView) {
    Camera& eye = camera({0, 1, -5}, {0, 0, 0});
    MeshRenderer& box = mesh({0, 1, 0}, kRed);  // 1 m: a small prop, 5 m ahead
    ASSERT_TRUE(reddish(pixel(draw(), kCentre, kCentre)));
    box.layer = 1;
    EXPECT_FALSE(reddish(pixel(draw(), kCentre, kCentre))) << "cameras draw layer 0 alone";
    eye.cullingMask = 0b11;
    EXPECT_TRUE(reddish(pixel(draw(), kCentre, kCentre))) << "a minimap asks for layer 1";
    box.layer = 0;
    eye.subjectDistance = 8.0f;  // the subject stands behind the box
    EXPECT_FALSE(reddish(pixel(draw(), kCentre, kCentre))) << "the prop would hide the subject";
    eye.subjectDistance = 3.0f;  // the subject stands before it
    EXPECT_TRUE(reddish(pixel(draw(), kCentre, kCentre)));
}

// A camera with a refresh rate shows its last picture until the next one is due, while the
// cameras drawn every frame keep moving.
// A main camera and a minimap redrawn ten times a second in the top right quarter, both
// looking at a red box; `inMap` is a pixel of the box in the minimap.
class CachedViewTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera({0, 1, -5}, {0, 0, 0});
        minimap_ = &camera({0, 1, -5}, {0, 0, 0}, "Untagged");
        minimap_->depth = 1.0f;
        minimap_->viewport = {0.5f, 0.5f, 0.5f, 0.5f};
        minimap_->refreshRate = 10.0f;
        box_ = &mesh({0, 1, 0}, kRed);
    }
    // The minimap's quarter of a picture (top right).
    static constexpr glm::ivec4 kMap{kSize.x / 2, 0, kSize.x, kSize.y / 2};
    Camera* minimap_ = nullptr;
    MeshRenderer* box_ = nullptr;
    static constexpr glm::ivec2 inMap{48, 16};
};

TEST_F(CachedViewTest, ARefreshRateCameraKeepsItsPictureUntilTheNextIsDue) {
    MeshRenderer& box = *box_;
    const glm::ivec2 inMain{kCentre - 3, kCentre + 3};
    t.frame();
    const Picture before = draw();
    ASSERT_TRUE(reddish(pixel(before, inMap.x, inMap.y)));
    ASSERT_TRUE(reddish(pixel(before, inMain.x, inMain.y)));

    box.object().transform().setPosition({0, 30, 0});  // out of both views
    t.frame(0.05);
    const Picture kept = draw();
    EXPECT_TRUE(reddish(pixel(kept, inMap.x, inMap.y))) << "redrawn before it was due";
    EXPECT_FALSE(reddish(pixel(kept, inMain.x, inMain.y))) << "the main view stood still";

    // Due a tenth of a second on, and redrawn a band a frame: the last picture shows until the
    // new one is whole.
    t.frame(0.06);
    for (int part = 1; part < ViewCache::kParts; ++part) {
        EXPECT_TRUE(reddish(pixel(draw(), inMap.x, inMap.y))) << "shown after part " << part;
        t.frame(0.001);
    }
    EXPECT_FALSE(reddish(pixel(draw(), inMap.x, inMap.y))) << "not redrawn a tenth of a second on";
}

// A minimap falling due in a frame that redraws the kept shadow map waits for the next frame, so
// the two never make one long frame.
TEST_F(CachedViewTest, ARefreshRateCameraWaitsAFrameWhileTheKeptShadowMapIsRedrawn) {
    MeshRenderer& box = *box_;
    // Long enough still to be in the kept map, too short for the minimap to fall due.
    for (int frame = 0; frame < 2 * StillTracker::kStillFrames; ++frame) {
        t.frame(0.001);
        draw();
    }
    ASSERT_TRUE(reddish(pixel(draw(), inMap.x, inMap.y)));

    t.frame(0.05);
    box.object().transform().setPosition({0, 30, 0});  // a kept caster moves: the map is redrawn
    EXPECT_TRUE(reddish(pixel(draw(), inMap.x, inMap.y))) << "redrawn with the kept shadow map";
    // Its parts start in the next frame.
    for (int part = 0; part < ViewCache::kParts; ++part) {
        t.frame(0.001);
        draw();
    }
    EXPECT_FALSE(reddish(pixel(draw(), inMap.x, inMap.y))) << "not redrawn from the next frame";
}

// A redraw spread over frames shows the same picture as one drawn at once, from the camera's
// pose when it began, even when the camera moves while its bands are drawn.
TEST_F(CachedViewTest, ARedrawOverSeveralFramesEqualsOneDrawnAtOnce) {
    const Picture before = draw();
    const Color colours[] = {{0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}};
    for (int i = 0; i < 9; ++i)  // across every band
        mesh({-1.5f + 1.5f * (i % 3), -1.0f + 1.0f * i / 2.0f, 1.0f + 0.5f * i}, colours[i % 3],
             glm::vec3(0.8f));
    t.frame(0.11);
    draw();
    minimap_->object().transform().setPosition({1, 2, -6});
    for (int part = 1; part < ViewCache::kParts; ++part) {
        t.frame(0.001);
        draw();
    }
    const Picture spread = draw();

    minimap_->object().transform().setPosition({0, 1, -5});
    renderer_ = std::make_unique<Renderer>();  // nothing kept: the picture is drawn whole
    const Picture atOnce = draw();
    EXPECT_GT(differingPixels(atOnce, before, kMap), 50) << "the boxes are in the picture";
    EXPECT_EQ(differingPixels(spread, atOnce, kMap), 0);
}

// Each band draws only the things it shows, so no frame pays the whole view.
TEST_F(CachedViewTest, EachPartDrawsOnlyWhatItsBandShows) {
    minimap_->object().transform().setPosition({0, 1, -10});
    box_->castShadows = false;
    for (const float y : {-3.35f, -0.45f, 2.45f, 5.35f})  // a box amid each band's rows
        mesh({3, y, 0}, kRed).castShadows = false;
    draw();  // the whole picture at once: nothing to show yet
    const std::int64_t whole = renderer_->stats().triangles;
    t.frame(0.05);
    draw();
    const std::int64_t mainOnly = renderer_->stats().triangles;
    ASSERT_LT(mainOnly, whole);
    t.frame(0.06);
    for (int part = 0; part < ViewCache::kParts; ++part) {
        draw();
        const std::int64_t band = renderer_->stats().triangles - mainOnly;
        EXPECT_GT(band, 0) << "part " << part;
        EXPECT_LT(band, (whole - mainOnly) / 2) << "part " << part;
        t.frame(0.001);
    }
}

// Before any scene exists: white title text in the middle over a default camera's sky colour,
// cleared flat so that the frame needs no program but the text's.
TEST_F(RendererTest, TheTitleFrameShowsWhiteTextOverTheSky) {
    renderer_ = std::make_unique<Renderer>();  // a new one: nothing but the title drawn yet
    renderer_->renderTitle("BUSWAY", kSize);
    const Picture title = renderer_->readPixels(kSize);
    // Small at this size: counted over the middle rows, against the sky at each row's edge.
    int lit = 0;
    for (int y = kCentre - 3; y <= kCentre + 3; ++y)
        for (int x = 0; x < kSize.x; ++x)
            lit += luminance(pixel(title, x, y)) > luminance(pixel(title, 0, y)) + 60 ? 1 : 0;
    EXPECT_GT(lit, 10) << "no title across the middle";
    const glm::ivec4 top = pixel(title, 2, 2), low = pixel(title, 2, kSize.y - 3);
    EXPECT_GT(top.b, top.r + 30) << "a blue sky";
    const Color sky = Camera().clearColor;
    const glm::ivec4 expected(glm::round(glm::vec3(sky.r, sky.g, sky.b) * 255.0f), 255);
    for (const glm::ivec4& edge : {top, low})  // within a step of rounding
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(edge - expected), glm::ivec4(1))))
            << "the sky's colour from top to bottom: " << edge.r << " " << edge.g << " " << edge.b;

    // The scene's passes are made once a scene is drawn.
    camera({0, 1, -5}, {0, 0, 0});
    EXPECT_GT(pixelSpread(draw()), 5) << "the sky pass's gradient";
}

// A scene without a camera (the terms, a menu of buttons) is its UI over black; the first
// camera brings the sky behind it.
TEST_F(RendererTest, AFrameWithoutACameraIsItsUiOverBlackUntilACameraComes) {
    const test::LayoutScreenFor screen{glm::vec2(kSize)};
    SceneObject& canvas = t.create("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& panel = t.create("Panel", &canvas);
    auto& rect = panel.addComponent<UiRect>();
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({0.0f, 0.0f});
    rect.setPivot({0.0f, 0.0f});
    rect.setSizeDelta({16.0f, 16.0f});
    panel.addComponent<Image>();

    const Picture ui = draw();
    EXPECT_EQ(pixel(ui, 4, kSize.y - 5), glm::ivec4(255)) << "the white panel, bottom left";
    EXPECT_EQ(pixel(ui, kCentre, kCentre), glm::ivec4(0, 0, 0, 255)) << "black behind it";

    camera({0, 1, -5}, {0, 0, 0});
    const Picture scene = draw();
    EXPECT_EQ(pixel(scene, 4, kSize.y - 5), glm::ivec4(255)) << "the panel over the scene";
    EXPECT_GT(luminance(pixel(scene, kCentre, kCentre)), 40) << "the sky behind it";
}

struct HiddenCase {
    const char* name;
    friend void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }
    void (*hide)(MeshRenderer& renderer, SceneObject& parent);
};

class HiddenMeshes : public RenderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenMeshes, DrawNothing) {
    camera({0, 1, -5}, {0, 0, 0});
    const Picture sky = draw();
    SceneObject& parent = t.create("Parent");
    MeshRenderer& box = mesh({0, 1, 0}, kRed, glm::vec3(1.0f), &parent);
    ASSERT_TRUE(reddish(pixel(draw(), kCentre, kCentre)));
    GetParam().hide(box, parent);
    EXPECT_EQ(draw().rgba, sky.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, HiddenMeshes,
    ::testing::Values(
        HiddenCase{"DisabledRenderer", [](MeshRenderer& r, SceneObject&) { r.setEnabled(false); }},
        HiddenCase{"InactiveObject",
                   [](MeshRenderer& r, SceneObject&) { r.object().setActive(false); }},
        HiddenCase{"InactiveParent", [](MeshRenderer&, SceneObject& p) { p.setActive(false); }}));

TEST_F(RendererTest, ShadowsDarkenTheGroundUnderABoxOnlyWhenThePresetHasThem) {
    constexpr int kShadowed = 2, kFlat = 0;
    ASSERT_GT(QualitySettings::preset(kShadowed).shadowMapSize, 0);
    ASSERT_EQ(QualitySettings::preset(kFlat).shadowMapSize, 0);
    mesh({0, -0.05f, 0}, Color(0.8f, 0.8f, 0.8f, 1.0f), {30, 0.1f, 30});
    const glm::vec3 caster(0, 3, 0);
    mesh(caster, kRed);
    // Straight down from the box along the sunlight to the ground, and a spot well to its side.
    const glm::vec3 sun = Lighting::sunDirection();
    const glm::vec3 shade = caster - sun * (caster.y / sun.y);
    const glm::vec3 side = shade + 2.5f * glm::normalize(glm::cross(sun, glm::vec3(0, 1, 0)));
    const Camera& eye = camera(shade + glm::vec3(0, 8, 0), {90, 0, 0});
    const glm::ivec2 shadePixel = project(eye, shade), sidePixel = project(eye, side);

    QualitySettings::setLevel(kShadowed);
    const Picture shadowed = draw();
    QualitySettings::setLevel(kFlat);
    const Picture flat = draw();

    const int dark = luminance(pixel(shadowed, shadePixel.x, shadePixel.y));
    EXPECT_LT(dark, luminance(pixel(flat, shadePixel.x, shadePixel.y)) - 40);
    EXPECT_LT(dark, luminance(pixel(shadowed, sidePixel.x, sidePixel.y)) - 40);
    EXPECT_NEAR(luminance(pixel(shadowed, sidePixel.x, sidePixel.y)),
                luminance(pixel(flat, sidePixel.x, sidePixel.y)), 3)
        << "sunlit ground looks the same either way";
}

// The town's still casters go into a kept shadow map after a while; a kept caster that moves
// takes its shadow along at once, and one that keeps moving casts every frame.
TEST_F(RendererTest, ShadowsOfStillAndMovingCastersFollowThem) {
    mesh({0, -0.05f, 0}, Color(0.8f, 0.8f, 0.8f, 1.0f), {40, 0.1f, 40});
    const glm::vec3 sun = Lighting::sunDirection();
    const auto shadeOf = [&](const glm::vec3& caster) { return caster - sun * (caster.y / sun.y); };
    const glm::vec3 still(-3, 3, 0), moving(3, 3, 0);
    MeshRenderer& kept = mesh(still, kRed);
    MeshRenderer& driven = mesh(moving, kRed);
    const Camera& eye = camera((shadeOf(still) + shadeOf(moving)) * 0.5f + glm::vec3(0, 14, 0),
                               {90, 0, 0});
    const auto darkAt = [&](const Picture& p, const glm::vec3& ground) {
        const glm::ivec2 at = project(eye, ground);
        return luminance(pixel(p, at.x, at.y));
    };
    const glm::vec3 open = shadeOf(still) + glm::vec3(0, 0, 4);
    Picture picture;
    for (int frame = 0; frame < 2 * StillTracker::kStillFrames; ++frame) {
        // The driven box sways a centimetre each frame: never still.
        driven.object().transform().setPosition(moving + glm::vec3(0, 0, 0.01f * (frame % 2)));
        picture = draw();
    }
    const int lit = darkAt(picture, open);
    EXPECT_LT(darkAt(picture, shadeOf(still)), lit - 40) << "the kept caster's shadow";
    EXPECT_LT(darkAt(picture, shadeOf(moving)), lit - 40) << "the moving caster's shadow";

    const glm::vec3 moved = still + glm::vec3(0, 0, 4);
    kept.object().transform().setPosition(moved);
    picture = draw();
    EXPECT_LT(darkAt(picture, shadeOf(moved)), lit - 40) << "the shadow went along";
    EXPECT_GT(darkAt(picture, shadeOf(still)), lit - 10) << "no shadow left where it stood";
}

// While the camera travels the sun's box steps on and the kept map is drawn anew over a few
// frames: in every frame the still caster's shadow stays where it falls.
TEST_F(RendererTest, AKeptShadowStaysPutWhileTheSunsBoxStepsOn) {
    mesh({0, -0.05f, 0}, Color(0.8f, 0.8f, 0.8f, 1.0f), {80, 0.1f, 80});
    const glm::vec3 sun = Lighting::sunDirection();
    const glm::vec3 caster(0, 3, 0);
    mesh(caster, kRed);
    const glm::vec3 shade = caster - sun * (caster.y / sun.y);
    const glm::vec3 open = shade + glm::vec3(0, 0, -4);
    const glm::vec3 above = shade + glm::vec3(0, 30, 0);
    Camera& eye = camera(above, {90, 0, 0});
    const auto darkAt = [&](const Picture& p, const glm::vec3& ground) {
        const glm::ivec2 at = project(eye, ground);
        return luminance(pixel(p, at.x, at.y));
    };
    for (int frame = 0; frame < 2 * StillTracker::kStillFrames; ++frame)
        draw();
    // Two steps' travel (kShadowStep is 8 m) in quarter-metre frames, the shadow kept in view.
    for (float travelled = 0.0f; travelled <= 16.0f; travelled += 0.25f) {
        eye.object().transform().setPosition(above + glm::vec3(travelled * 0.2f, 0, 8 - travelled));
        const Picture picture = draw();
        ASSERT_LT(darkAt(picture, shade), darkAt(picture, open) - 40)
            << "no shadow under the caster " << travelled << " m on";
    }
}

// The next kept map, drawn over several frames while the sun's box steps on, casts the same
// shadows as one drawn at once: casters of several meshes, so each part draws some of them.
TEST_F(RendererTest, AKeptMapDrawnOverSeveralFramesEqualsOneDrawnAtOnce) {
    QualitySettings::setLevel(3);  // a fixed scale: the two renderers draw alike
    mesh({0, -0.05f, 0}, Color(0.8f, 0.8f, 0.8f, 1.0f), {80, 0.1f, 80});
    for (int i = 0; i < 6; ++i) {
        const std::string name = "test/caster" + std::to_string(i);
        AssetRegistry::global().addProceduralMesh(name, makeBox(glm::vec3(1.0f + 0.2f * i)));
        mesh({-6.0f + 2.5f * i, 3, 3.0f * (i % 2)}, kRed).mesh.name = name;
    }
    const glm::vec3 above(0, 30, 0);
    Camera& eye = camera(above, {90, 0, 0});
    for (int frame = 0; frame < 2 * StillTracker::kStillFrames; ++frame)
        draw();
    // Over a step (kShadowStep is 8 m) in quarter-metre frames, then still until it is done.
    for (float travelled = 0.0f; travelled <= 10.0f; travelled += 0.25f) {
        eye.object().transform().setPosition(above + glm::vec3(0, 0, travelled));
        draw();
    }
    for (int frame = 0; frame < 8; ++frame)
        draw();
    const Picture spread = draw();

    renderer_ = std::make_unique<Renderer>();  // its first frame draws every caster at once
    EXPECT_EQ(differingPixels(spread, draw()), 0);
}

// A caster that comes to a stand joins the kept map by being drawn over it, without the casters
// it already holds (a ball of hundreds of triangles); the shadows equal a map drawn whole.
TEST_F(RendererTest, ACasterThatComesToAStandIsAddedToTheKeptMap) {
    QualitySettings::setLevel(3);  // a fixed scale: the two renderers draw alike
    mesh({0, -0.05f, 0}, Color(0.8f, 0.8f, 0.8f, 1.0f), {40, 0.1f, 40});
    AssetRegistry::global().addProceduralMesh("test/ball", makeSphere(0.5f));
    mesh({-3, 3, 0}, kRed, glm::vec3(2.0f)).mesh.name = "test/ball";
    MeshRenderer& parked = mesh({3, 3, 2}, kRed);
    camera({0, 14, 0}, {90, 0, 0});
    for (int frame = 0; frame < 3 * StillTracker::kStillFrames; ++frame) {
        // The box sways a centimetre each frame: never still.
        parked.object().transform().setPosition({3, 3, 2.0f + 0.01f * (frame % 2)});
        draw();
    }
    const std::int64_t moving = renderer_->stats().triangles;
    std::int64_t most = 0;
    Picture picture;
    for (int frame = 0; frame < 3 * StillTracker::kStillFrames; ++frame) {
        picture = draw();
        most = std::max(most, renderer_->stats().triangles);
    }
    EXPECT_LT(most - moving, 100) << "the ball was drawn into the kept map again";
    // A newcomer over the ball: where it was drawn, the looked-up map is the kept one anew.
    mesh({-3, 4.5f, 0}, kRed);
    for (int frame = 0; frame < 3; ++frame)
        picture = draw();

    renderer_ = std::make_unique<Renderer>();  // its first frame draws every caster at once
    EXPECT_EQ(differingPixels(picture, draw()), 0);
}

struct DistanceCase {
    const char* name;
    friend void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }
    float share;
    bool drawn;
};

class DrawDistance : public RenderTest, public ::testing::WithParamInterface<DistanceCase> {};

// A building-sized box fades into the fog towards the draw distance and is gone beyond it. The
// view looks a little up, so the sky behind it is not the horizon colour the fog ends in.
TEST_P(DrawDistance, CullsWhatLiesBeyondIt) {
    const float reach = QualitySettings::current().drawDistance;
    const Camera& eye = camera({0, 1, 0}, {-5, 0, 0});
    const Picture sky = draw();
    const glm::vec3 ahead = eye.transform().forward() * (reach * GetParam().share);
    mesh(eye.transform().position() + ahead, kRed, glm::vec3(reach * 0.08f));
    const glm::ivec4 centre = pixel(draw(), kCentre, kCentre);
    EXPECT_EQ(centre != pixel(sky, kCentre, kCentre), GetParam().drawn);
    if (GetParam().drawn) {
        EXPECT_GT(centre.r, pixel(sky, kCentre, kCentre).r + 10) << "still a red tint in the fog";
    }
}

// Distances as shares of the draw distance.
INSTANTIATE_TEST_SUITE_P(Renderer, DrawDistance,
                         ::testing::Values(DistanceCase{"Within", 0.85f, true},
                                           DistanceCase{"Beyond", 1.15f, false}));

class QualityLevels : public RenderTest, public ::testing::WithParamInterface<int> {};

// Scaled and multisampled targets end up on screen like the direct one.
TEST_P(QualityLevels, EachPresetShowsTheBoxAndTheSky) {
    camera({0, 1, -5}, {0, 0, 0});
    const Picture sky = draw();
    mesh({0, 1, 0}, kRed);
    QualitySettings::setLevel(GetParam());
    const Picture scene = draw();
    EXPECT_TRUE(reddish(pixel(scene, kCentre, kCentre)));
    EXPECT_NEAR(luminance(pixel(scene, 2, 2)), luminance(pixel(sky, 2, 2)), 3);
}

INSTANTIATE_TEST_SUITE_P(Renderer, QualityLevels,
                         ::testing::Range(0, QualitySettings::kLevelCount));

TEST_F(RendererTest, AMissingMeshLogsOnceAndDrawsAsABox) {
    camera({0, 1, -5}, {0, 0, 0});
    mesh({0, 1, 0}, kRed).mesh.name = "mesh/not_made_by_anyone";
    const Picture first = draw();
    draw();
    EXPECT_TRUE(reddish(pixel(first, kCentre, kCentre)));
    const auto lines = Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("\"mesh/not_made_by_anyone\"") != std::string::npos;
                            }),
              1);
}

// Renderers side by side sharing and not sharing a material, then with their materials swapped:
// each is drawn with its own, whatever the one before it had.
TEST_F(RendererTest, EachRendererInARowDrawsWithItsOwnMaterialAsItChanges) {
    for (const auto& [name, colour] :
         {std::pair{"material/test-green", glm::vec4(0.1f, 0.9f, 0.1f, 1)},
          std::pair{"material/test-blue", glm::vec4(0.1f, 0.1f, 0.9f, 1)}}) {
        MaterialData material;
        material.colour = colour;
        AssetRegistry::global().addProceduralMaterial(name, material);
    }
    const Camera& eye = camera({0, 1, -8}, {0, 0, 0});
    std::vector<MeshRenderer*> row;
    for (const float x : {-2.5f, 0.0f, 2.5f})
        row.push_back(&mesh({x, 1, 0}, Color(1.0f)));
    const auto colours = [&](std::initializer_list<const char*> materials) {
        auto name = materials.begin();
        for (MeshRenderer* r : row)
            r->material.name = *name++;
        const Picture picture = draw();
        std::string seen;
        for (MeshRenderer* r : row) {
            const glm::ivec2 at = project(eye, r->object().transform().position());
            const glm::ivec4 p = pixel(picture, at.x, at.y);
            seen += p.g > p.b + 60 ? "green " : p.b > p.g + 60 ? "blue " : "other ";
        }
        return seen;
    };
    EXPECT_EQ(colours({"material/test-green", "material/test-green", "material/test-blue"}),
              "green green blue ");
    EXPECT_EQ(colours({"material/test-blue", "material/test-green", "material/test-green"}),
              "blue green green ");
    EXPECT_EQ(colours({"material/test-green", "material/test-blue", "material/test-green"}),
              "green blue green ");
}

// The registry keeps no pixels of a texture it can paint: the renderer uploads what it is given,
// and a renderer made later (a new context) has it painted again.
TEST_F(RendererTest, ATexturedMaterialDrawsItsTextureInEveryRendererThoughNoPixelsAreKept) {
    // Shared with the maker, which outlives the test in the global registry.
    const auto painted = std::make_shared<int>(0);
    AssetRegistry& registry = AssetRegistry::global();
    registry.addProceduralTexture("test/green_texels", TextureMaker([painted] {
                                      ++*painted;
                                      TextureData green{4, 4, {}};
                                      for (int i = 0; i < 16; ++i)
                                          green.rgba.insert(green.rgba.end(), {0, 255, 0, 255});
                                      return green;
                                  }));
    MaterialData textured;
    textured.texture = "test/green_texels";
    registry.addProceduralMaterial("test/green_material", textured);
    camera({0, 1, -5}, {0, 0, 0});
    mesh({0, 1, 0}, Color{1.0f, 1.0f, 1.0f, 1.0f}).material.name = "test/green_material";

    const auto greenish = [](const glm::ivec4& p) { return p.g > 2 * p.r && p.g > 2 * p.b; };
    EXPECT_TRUE(greenish(pixel(draw(), kCentre, kCentre)));
    EXPECT_TRUE(greenish(pixel(draw(), kCentre, kCentre))) << "drawn again from the GPU's copy";
    EXPECT_EQ(*painted, 1) << "painted once for the renderer's upload";

    renderer_ = std::make_unique<Renderer>();
    EXPECT_TRUE(greenish(pixel(draw(), kCentre, kCentre))) << "a new renderer has it painted again";
    EXPECT_EQ(*painted, 2);
}

// A returning run links its shader programs from the driver's binaries kept in the data folder
// instead of compiling them; a damaged binary is compiled again and replaced.
TEST_F(RendererTest, ShaderBinariesAreKeptLoadedByTheNextRendererAndDamagedOnesReplaced) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "busway-shader-binaries";
    fs::remove_all(folder);
    keepShaderBinariesIn(folder.string());
    camera({0, 1, -5}, {0, 0, 0});
    mesh({0, 1, 0}, kRed);
    const auto kept = [&] {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return files;
    };

    renderer_ = std::make_unique<Renderer>();
    EXPECT_TRUE(reddish(pixel(draw(), kCentre, kCentre)));
    const auto first = kept();
    ASSERT_GE(first.size(), 2u) << "the sky's and the lit meshes' programs at least";

    renderer_ = std::make_unique<Renderer>();
    EXPECT_TRUE(reddish(pixel(draw(), kCentre, kCentre))) << "drawn with the loaded programs";
    EXPECT_EQ(kept(), first) << "loaded, so none was compiled and written again";

    for (const auto& [path, bytes] : first)
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a shader binary";
    renderer_ = std::make_unique<Renderer>();
    EXPECT_TRUE(reddish(pixel(draw(), kCentre, kCentre))) << "compiled again from the sources";
    EXPECT_EQ(kept(), first) << "each damaged binary replaced by the driver's own";

    keepShaderBinariesIn("");
    fs::remove_all(folder);
}

struct FlareCase {
    const char* name;
    friend void PrintTo(const FlareCase& c, std::ostream* os) { *os << c.name; }
    bool behindABox;
};

class LensFlares : public RenderTest, public ::testing::WithParamInterface<FlareCase> {};

TEST_P(LensFlares, GlowInTheOpenAndHideBehindTheScene) {
    camera({0, 1, -5}, {0, 0, 0});
    if (GetParam().behindABox) mesh({0, 1, 0}, kRed, glm::vec3(2.0f));
    const Picture before = draw();
    SceneObject& lamp = t.create("Lamp");
    lamp.transform().setPosition({0, 1, 2});
    LensFlare& flare = lamp.addComponent<LensFlare>();
    flare.color = Color(1.0f, 0.9f, 0.3f, 1.0f);
    flare.brightness = 2.0f;
    const Picture after = draw();
    const int gain =
        luminance(pixel(after, kCentre, kCentre)) - luminance(pixel(before, kCentre, kCentre));
    if (GetParam().behindABox)
        EXPECT_EQ(gain, 0);
    else
        EXPECT_GT(gain, 30);
}

INSTANTIATE_TEST_SUITE_P(Renderer, LensFlares,
                         ::testing::Values(FlareCase{"InTheOpen", false},
                                           FlareCase{"BehindABox", true}));

}  // namespace
}  // namespace busway::test
