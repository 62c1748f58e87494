/*
 * Checks the list of quads that UiDrawListBuilder makes from a UI scene: which objects draw, in
 * what order, where, and with which colour and texture. Tests build a scene, call draw() and pick
 * quads out by source object and role, so they don't depend on a quad's place in the list unless
 * order is the point. Input reaches the widgets when a frame runs, so pointer tests run one
 * between the press and the draw. Coordinates are layout pixels with y upwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/AssetRegistry.h"
#include "platform/render/ui/UiSprites.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/render/ui/UiDrawChecks.h"

namespace busway {
namespace {

using test::areaOf;
using test::boundsOf;
using test::quadsOf;

// Inheriting from the scene lets tests use s, builder and draw() directly, and gives each test a
// new scene and builder.
class UiDrawListTest : public ::testing::Test, protected test::UiDrawScene {};

// A stretched rect filling its parent, or a w x h one centred in it.
SceneObject& stretched(test::UiTestScene& s, const std::string& name, SceneObject& parent) {
    SceneObject& object = s.t.create(name, &parent);
    auto& layout = object.addComponent<UiRect>();
    layout.setAnchorMin({0, 0});
    layout.setAnchorMax({1, 1});
    // With the anchors on the parent's corners, the size delta is what gets added to the parent's
    // size; zero makes the two rects equal.
    layout.setSizeDelta({0, 0});
    return object;
}

SceneObject& centred(test::UiTestScene& s, const std::string& name, SceneObject& parent,
                     glm::vec2 size) {
    SceneObject& object = s.t.create(name, &parent);
    // Anchors and pivot keep their defaults, which put the rect in the parent's middle.
    object.addComponent<UiRect>().setSizeDelta(size);
    return object;
}

// Gives the colour of the first image quad. With none, it records a failure and returns -1 in each
// channel, as front() on an empty vector is undefined.
Color colorOf(const UiDrawList& list, const SceneObject& source) {
    const std::vector<UiQuad> quads = quadsOf(list, source, UiQuadRole::Image);
    EXPECT_FALSE(quads.empty()) << source.name() << " drew no image";
    return quads.empty() ? Color(-1.0f) : quads.front().color;
}

TEST_F(UiDrawListTest, CanvasesDrawLowestSortOrderFirstThenInHierarchyOrder) {
    // Created in this order; a nested canvas is a layer of its own with its own order.
    SceneObject& top = s.panel("Top", s.canvas("A", 2), {0, 0}, {10, 10});
    SceneObject& bottomCanvas = s.canvas("B", -1);
    SceneObject& bottom = s.panel("Bottom", bottomCanvas, {0, 0}, {10, 10});
    SceneObject& nestedCanvas = s.t.create("Nested", &bottomCanvas);
    nestedCanvas.addComponent<Canvas>().setSortOrder(5);
    SceneObject& nested = s.panel("NestedPanel", nestedCanvas, {0, 0}, {10, 10});
    SceneObject& firstTie = s.panel("FirstTie", s.canvas("C", 0), {0, 0}, {10, 10});
    SceneObject& secondTie = s.panel("SecondTie", s.canvas("D", 0), {0, 0}, {10, 10});

    std::vector<const SceneObject*> order;
    for (const UiQuad& quad : draw().quads)
        order.push_back(quad.source);
    // The sort orders read -1, 0, 0, 2, 5. The nested canvas draws last by its own 5, not along
    // with its parent at -1, and the two at 0 keep the order they were created in.
    EXPECT_EQ(order,
              (std::vector<const SceneObject*>{&bottom, &firstTie, &secondTie, &top, &nested}));
}

TEST_F(UiDrawListTest, InactiveObjectsAndDisabledComponentsDrawNothing) {
    SceneObject& canvas = s.canvas("Canvas");
    SceneObject& shown = s.panel("Shown", canvas, {0, 0}, {50, 50});
    SceneObject& hidden = s.panel("Hidden", canvas, {60, 0}, {50, 50});
    // Active itself, but under an inactive parent, so it must not draw either.
    s.panel("UnderHidden", hidden, {0, 0}, {20, 20});
    hidden.setActive(false);
    s.panel("DisabledImage", canvas, {120, 0}, {50, 50}).get<Image>()->setEnabled(false);
    auto& text = s.rect("DisabledText", canvas, {180, 0}, {200, 50}).addComponent<Text>();
    text.setText("unseen");
    text.setEnabled(false);
    SceneObject& offCanvas = s.canvas("OffCanvas");
    s.panel("OnOffCanvas", offCanvas, {0, 0}, {50, 50});
    // The canvas object stays active; switching off just its Canvas component must be enough to
    // hide the panel on it.
    offCanvas.get<Canvas>()->setEnabled(false);

    // A set, because the question is who draws at all, not how many quads each one takes or in
    // which order.
    std::set<const SceneObject*> sources;
    for (const UiQuad& quad : draw().quads)
        sources.insert(quad.source);
    EXPECT_EQ(sources, std::set<const SceneObject*>{&shown});
}

struct FillCase {
    const char* what;
    FillMethod method;
    float amount;
    ScreenRect covered;  // as shares of the image's rect
};

// Found by GoogleTest through the argument's type, so a failing case is named by its text.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.what;
}

class UiFillTest : public ::testing::TestWithParam<FillCase>, protected test::UiDrawScene {};

TEST_P(UiFillTest, CoversTheShareOfItsRectTheFillAsksFor) {
    const FillCase& c = GetParam();
    const ScreenRect rect{{100, 100}, {300, 200}};  // not square, so corners sit off the diagonals
    SceneObject& gauge = s.panel("Gauge", s.canvas("Canvas"), rect.min, rect.size());
    gauge.get<Image>()->setFillMethod(c.method);
    gauge.get<Image>()->setFillAmount(c.amount);

    const std::vector<UiQuad> quads = quadsOf(draw(), gauge, UiQuadRole::Image);
    // For the horizontal quarter the rect (100,100)-(300,200) gives (100,100)-(150,200), an area
    // of 5000.
    const ScreenRect expected{rect.min + c.covered.min * rect.size(),
                              rect.min + c.covered.max * rect.size()};
    // Area and bounds need each other: the right area could lie in the wrong place, and the right
    // bounds could enclose a shape with a piece missing.
    EXPECT_NEAR(areaOf(quads), expected.size().x * expected.size().y, 0.05f);
    EXPECT_TRUE(test::near(boundsOf(quads), expected)) << ::testing::PrintToString(boundsOf(quads));
    // The texture follows the shape: uvs are the corners' shares of the rect.
    for (const UiQuad& quad : quads)
        for (std::size_t i = 0; i < 4; ++i) {
            // A corner at (150,200) has the share (0.25, 1), so a partial fill shows part of the
            // picture instead of squeezing all of it in.
            const glm::vec2 share = (quad.corners[i] - rect.min) / rect.size();
            EXPECT_NEAR(quad.uvs[i].x, share.x, 1e-4f);
            EXPECT_NEAR(quad.uvs[i].y, share.y, 1e-4f);
        }
}

// The radial amounts are whole quarter turns, whose edges run straight up, across or down from the
// centre, so the covered shape is an upright rect even though the image is not square. With no
// fill method the amount of 0.25 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiFillTest,
    ::testing::Values(
        FillCase{"radial quarter: clockwise from the top to the right",
                 FillMethod::Radial,
                 0.25f,
                 {{0.5f, 0.5f}, {1, 1}}},
        FillCase{"radial half: the right half", FillMethod::Radial, 0.5f, {{0.5f, 0}, {1, 1}}},
        FillCase{"horizontal quarter from the left",
                 FillMethod::Horizontal,
                 0.25f,
                 {{0, 0}, {0.25f, 1}}},
        FillCase{
            "vertical quarter from the bottom", FillMethod::Vertical, 0.25f, {{0, 0}, {1, 0.25f}}},
        FillCase{"no fill method shows it whole", FillMethod::None, 0.25f, {{0, 0}, {1, 1}}}));

TEST_F(UiDrawListTest, AnEmptyRadialFillDrawsNothing) {
    SceneObject& gauge = s.panel("Gauge", s.canvas("Canvas"), {0, 0}, {100, 100});
    gauge.get<Image>()->setFillMethod(FillMethod::Radial);
    gauge.get<Image>()->setFillAmount(0.0f);
    // No quads at all are wanted, not quads squeezed to zero area.
    EXPECT_TRUE(quadsOf(draw(), gauge, UiQuadRole::Image).empty());
}

TEST_F(UiDrawListTest, HeldButtonsDarkenAndNonInteractableOnesGreyOut) {
    SceneObject& canvas = s.canvas("Canvas");
    Button& normal = s.button("Normal", canvas, {0, 0}, {100, 50});
    Button& held = s.button("Held", canvas, {200, 0}, {100, 50});
    Button& disabled = s.button("Disabled", canvas, {400, 0}, {100, 50});
    for (Button* button : {&normal, &held, &disabled})
        button->object().get<Image>()->setColor({0.2f, 0.45f, 0.8f, 1.0f});
    disabled.setInteractable(false);
    // Inside Held, which spans x 200 to 300 and y 0 to 50, and clear of the other two.
    s.down(0, {250, 25});
    // The press is taken up during a frame; drawing straight after down() would not yet have to
    // show it.
    s.t.frame();

    const UiDrawList list = draw();
    const Color normalColor = colorOf(list, normal.object());
    const Color heldColor = colorOf(list, held.object());
    const Color disabledColor = colorOf(list, disabled.object());
    EXPECT_EQ(normalColor, Color(0.2f, 0.45f, 0.8f, 1.0f));
    // The length of the RGB part serves as brightness; alpha is left out so that fading cannot
    // pass for darkening.
    EXPECT_LT(glm::length(glm::vec3(heldColor)), glm::length(glm::vec3(normalColor)));
    EXPECT_NE(disabledColor, normalColor);
    EXPECT_NE(disabledColor, heldColor);

    s.up(0, {250, 25});
    s.t.frame();
    EXPECT_EQ(colorOf(draw(), held.object()), normalColor) << "let go, it looks normal again";
}

TEST_F(UiDrawListTest, AWiderLayoutScreenStretchesAnchorsAndKeepsSizes) {
    const test::LayoutScreenFor wide({1920, 720});
    SceneObject& canvas = s.canvas("Canvas");
    SceneObject& full = stretched(s, "Full", canvas);
    full.addComponent<Image>();
    SceneObject& middle = centred(s, "Middle", canvas, {200, 100});
    middle.addComponent<Image>();

    const UiDrawList list = draw();
    EXPECT_TRUE(
        test::near(boundsOf(quadsOf(list, full, UiQuadRole::Image)), {{0, 0}, {1920, 720}}));
    // The middle keeps its 200 by 100 size: (1920 - 200) / 2 = 860 and (720 - 100) / 2 = 310 give
    // its lower left corner.
    EXPECT_TRUE(
        test::near(boundsOf(quadsOf(list, middle, UiQuadRole::Image)), {{860, 310}, {1060, 410}}));
    EXPECT_EQ(UiSystem::screenRect(middle), (ScreenRect{{860, 310}, {1060, 410}}))
        << "pointers are laid out on the same screen";
}

TEST_F(UiDrawListTest, AnUnusableLayoutScreenIsRefusedWithALogLine) {
    const test::LayoutScreenFor wide({1920, 720});
    // One size with a zero width and one with an infinite height: each must be refused, leave the
    // size set above in force and log one error, hence the count of 2.
    setLayoutScreen({0, 720});
    setLayoutScreen({1920, INFINITY});
    EXPECT_EQ(layoutScreen(), glm::vec2(1920, 720));
    EXPECT_EQ(Log::errorCount(), 2u);
    EXPECT_TRUE(Log::contains(
        "UI layout: screen size 0x720 is not a positive, finite size; keeping the previous one"));
}

TEST_F(UiDrawListTest, ATurnedWidgetTurnsWithItsChildrenAroundItsPivot) {
    SceneObject& wheel = centred(s, "Wheel", s.canvas("Canvas"), {200, 100});
    wheel.addComponent<Image>();
    SceneObject& spoke = stretched(s, "Spoke", wheel);
    spoke.addComponent<Image>();
    // Only the wheel is turned. The spoke has no rotation of its own and must get it from its
    // parent.
    wheel.transform().setLocalEulerAngles({0, 0, 90});

    const UiDrawList list = draw();
    for (const SceneObject* part : {&wheel, &spoke}) {
        const std::vector<UiQuad> quads = quadsOf(list, *part, UiQuadRole::Image);
        ASSERT_EQ(quads.size(), 1u);
        // The wheel's centre is (640,360). A quarter turn swaps its 200 by 100 size to 100 by 200,
        // so it reaches 50 to each side and 100 up and down.
        EXPECT_TRUE(test::near(boundsOf(quads), {{590, 260}, {690, 460}}, 1e-2f));
        // A quarter turn anticlockwise takes the bottom-left corner to the bottom-right.
        EXPECT_NEAR(quads[0].corners[0].x, 690.0f, 1e-2f);
        // Corner 0 starts at (540,310), which is (-100,-50) from the centre; the turn makes that
        // (50,-100), so it lands on (690,260).
        EXPECT_NEAR(quads[0].corners[0].y, 260.0f, 1e-2f);
    }
}

TEST_F(UiDrawListTest, ADialogOverAnotherHidesItsCanvasBeneathButNoOtherCanvas) {
    SceneObject& hud = s.canvas("Hud");
    SceneObject& speed = s.panel("Speed", hud, {0, 0}, {50, 50});
    SceneObject& dialogs = s.canvas("Dialogs", 10);
    SceneObject& complete = s.panel("Complete", dialogs, {100, 100}, {400, 300});
    SceneObject& title = s.rect("Title", complete, {10, 10}, {300, 50});
    title.addComponent<Text>().setText("Level complete!");
    // Created after Complete on the same canvas, so it lies above it; the Modal added next is what
    // makes it hide what is beneath.
    SceneObject& rate = s.panel("Rate", dialogs, {150, 150}, {200, 100});
    rate.addComponent<Modal>();

    UiDrawList list = draw();
    EXPECT_TRUE(quadsOf(list, complete, UiQuadRole::Image).empty());
    EXPECT_TRUE(quadsOf(list, title, UiQuadRole::Glyph).empty()) << "no text shows through";
    EXPECT_EQ(quadsOf(list, rate, UiQuadRole::Image).size(), 1u);
    EXPECT_EQ(quadsOf(list, speed, UiQuadRole::Image).size(), 1u) << "the HUD is another canvas";

    // Closing needs nothing but this: the next list must bring back the dialog and its title
    // without their being touched.
    rate.setActive(false);
    list = draw();
    EXPECT_EQ(quadsOf(list, complete, UiQuadRole::Image).size(), 1u) << "shown again once closed";
    EXPECT_FALSE(quadsOf(list, title, UiQuadRole::Glyph).empty());
}

TEST_F(UiDrawListTest, ASafeAreaCanvasLaysItsChildrenOutInsideTheMargins) {
    const test::LayoutScreenFor wide({1680, 720});
    SceneObject& canvas = s.canvas("Hud");
    canvas.get<Canvas>()->setSafeArea(true);
    SceneObject& corner = s.panel("Corner", canvas, {0, 0}, {100, 100});
    SceneObject& full = stretched(s, "Full", canvas);
    full.addComponent<Image>();

    const UiDrawList list = draw();
    // The margin comes off every side, so the stretched child ends up two margins narrower and two
    // lower than the screen.
    const ScreenRect inset{{kSafeMargin, kSafeMargin}, {1680 - kSafeMargin, 720 - kSafeMargin}};
    EXPECT_EQ(safeArea(), inset);
    EXPECT_TRUE(test::near(boundsOf(quadsOf(list, full, UiQuadRole::Image)), inset));
    // The panel placed at (0,0) starts at the margin's inner corner and keeps its size of 100.
    EXPECT_EQ(UiSystem::screenRect(corner),
              (ScreenRect{{kSafeMargin, kSafeMargin}, {kSafeMargin + 100, kSafeMargin + 100}}))
        << "pointers find it where it is drawn";
}

TEST_F(UiDrawListTest, TheSteeringWheelSpriteHasARimSpokesAndAHubOnAClearGround) {
    // A registry of its own, so the sprites registered here do not end up in the global one.
    AssetRegistry registry;
    registerUiSprites(registry);
    ASSERT_TRUE(registry.exists(AssetKind::Sprite, "sprite/steering_wheel"));
    const std::optional<TextureData> wheel = registry.proceduralTexture("sprite/steering_wheel");
    ASSERT_TRUE(wheel.has_value());
    const auto alphaAt = [&](float x, float y) {  // -1..1 across, y up
        // Maps -1 to the first column and 1 to the last, so both ends stay inside the image; rows
        // work the same way, with row 0 at the bottom.
        const int px = static_cast<int>((x + 1.0f) * 0.5f * (wheel->width - 1));
        const int py = static_cast<int>((y + 1.0f) * 0.5f * (wheel->height - 1));
        // Pixels are stored row by row with four bytes each, and the fourth is alpha.
        return wheel->rgba[(static_cast<std::size_t>(py) * wheel->width + px) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(-0.99f, -0.99f), 0) << "the corners are clear";
    EXPECT_EQ(alphaAt(0.0f, 0.0f), 255) << "hub";
    EXPECT_EQ(alphaAt(-0.86f, 0.0f), 255) << "rim";
    EXPECT_EQ(alphaAt(0.5f, 0.0f), 255) << "right spoke";
    EXPECT_EQ(alphaAt(0.0f, -0.5f), 255) << "lower spoke";
    EXPECT_EQ(alphaAt(0.0f, 0.5f), 0) << "no spoke up: the rim's marker shows the turn";
    EXPECT_EQ(alphaAt(0.45f, 0.45f), 0) << "open between the spokes";
}

TEST_F(UiDrawListTest, SpritesComeFromTheRegistryAndUnknownOnesDrawPlain) {
    // Goes into the global registry, which outlives this test, so the name must not clash with
    // another. The image is 2 by 1: a red pixel, then a blue one.
    AssetRegistry::global().addProceduralTexture("test/ui_checker",
                                                 {2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    SceneObject& canvas = s.canvas("Canvas");
    SceneObject& known = s.panel("Known", canvas, {0, 0}, {10, 10});
    known.get<Image>()->setSprite({"test/ui_checker"});
    SceneObject& unknown = s.panel("Unknown", canvas, {20, 0}, {10, 10});
    unknown.get<Image>()->setSprite({"test/ui_nothing_of_this_name"});

    const UiDrawList list = draw();
    const UiTextureId sprite = quadsOf(list, known, UiQuadRole::Image).at(0).texture;
    // Stops the test here if the texture is not listed, before at() would throw on the missing
    // key.
    ASSERT_TRUE(builder.textures().entries().contains(sprite));
    EXPECT_EQ(builder.textures().entries().at(sprite).image.rgba,
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    // An unknown sprite still gets its quad, drawn with the plain texture.
    EXPECT_EQ(quadsOf(list, unknown, UiQuadRole::Image).at(0).texture, kUiSolidTexture);
}

TEST_F(UiDrawListTest, SliderFillAndHandleFollowTheValueAndAToggleShowsItsCheckWhileOn) {
    SceneObject& canvas = s.canvas("Canvas");
    auto& slider = s.rect("Volume", canvas, {100, 100}, {400, 30}).addComponent<Slider>();
    // A value of 1 out of 4 fills a quarter of the 400 wide slider, so the fill ends at 100 + 100
    // = 200, where the handle is centred.
    slider.setMaxValue(4.0f);
    slider.setValue(1.0f);
    auto& toggle = s.rect("Sound", canvas, {100, 200}, {200, 40}).addComponent<Toggle>();

    UiDrawList list = draw();
    const ScreenRect fill = boundsOf(quadsOf(list, slider.object(), UiQuadRole::SliderFill));
    EXPECT_NEAR(fill.min.x, 100.0f, 1e-3f);
    EXPECT_NEAR(fill.max.x, 200.0f, 1e-3f) << "a quarter of the way";
    const ScreenRect handle = boundsOf(quadsOf(list, slider.object(), UiQuadRole::SliderHandle));
    EXPECT_NEAR(handle.center().x, 200.0f, 1e-3f);
    EXPECT_FALSE(quadsOf(list, slider.object(), UiQuadRole::SliderTrack).empty());
    EXPECT_FALSE(quadsOf(list, toggle.object(), UiQuadRole::ToggleBox).empty());
    EXPECT_TRUE(quadsOf(list, toggle.object(), UiQuadRole::ToggleCheck).empty());

    toggle.setIsOn(true);
    list = draw();
    const ScreenRect box = boundsOf(quadsOf(list, toggle.object(), UiQuadRole::ToggleBox));
    const ScreenRect check = boundsOf(quadsOf(list, toggle.object(), UiQuadRole::ToggleCheck));
    // The upper corner is drawn in by 0.01, so a check reaching exactly to the box's edge still
    // counts as inside.
    EXPECT_TRUE(box.contains(check.min) && box.contains(check.max - 0.01f));
}

TEST_F(UiDrawListTest, AJoystickWithoutAHandleShowsItsKnobWhereTheStickPoints) {
    SceneObject& base = s.panel("Stick", s.canvas("Canvas"), {100, 100}, {200, 200});
    auto& joystick = base.addComponent<Joystick>();
    joystick.radius = 100.0f;
    // Without a dead zone even a small push moves the stick, so the knob can be expected right
    // under the pointer.
    joystick.deadZone = 0.0f;
    // Builds a new list on every call, so it shows the stick as of the latest frame.
    const auto knobCentre = [&] {
        return boundsOf(quadsOf(draw(), base, UiQuadRole::JoystickKnob)).center();
    };
    EXPECT_EQ(knobCentre(), glm::vec2(200, 200)) << "at rest in the middle";

    // 50 to the right of the centre at (200,200), half the radius, so the knob is not held back at
    // the rim.
    s.down(0, {250, 200});
    s.t.frame();
    EXPECT_NEAR(knobCentre().x, 250.0f, 1e-3f);
    EXPECT_NEAR(knobCentre().y, 200.0f, 1e-3f);
    EXPECT_TRUE(quadsOf(draw(), base, UiQuadRole::JoystickBase).empty())
        << "its own image is the base";
}

TEST(UiDrawListFonts, AMissingFontFileIsReportedOnceAndTheRestStillDraws) {
    test::UiTestScene s;
    // This builder is given a font folder that does not exist, which is why the test makes its own
    // scene and builder instead of using the fixture.
    UiDrawListBuilder builder("/nonexistent/fonts");
    SceneObject& canvas = s.canvas("Canvas");
    SceneObject& panel = s.panel("Panel", canvas, {0, 0}, {100, 100});
    auto& text = s.rect("Label", canvas, {0, 0}, {100, 100}).addComponent<Text>();
    text.setText("Go");
    // Built twice, because a font tried again on each build would log its line a second time; the
    // count below must stay at 1.
    builder.build(s.t.engine());
    const UiDrawList list = builder.build(s.t.engine());

    EXPECT_TRUE(quadsOf(list, text.object(), UiQuadRole::Glyph).empty());
    // The missing font costs the label its glyphs but must not stop the panel on the same canvas
    // from drawing.
    EXPECT_EQ(quadsOf(list, panel, UiQuadRole::Image).size(), 1u);
    const std::string expected = "/nonexistent/fonts/DejaVuSans.ttf is missing";
    const auto lines = Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                                return line.find(expected) != std::string::npos;
                            }),
              1);
}

}  // namespace
}  // namespace busway
