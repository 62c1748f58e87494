// The level's HUD and dialogs and the menus, laid out at every window shape a player may have: no
// two things on screen at once overlap, every control is on screen inside the safe margins and big
// enough for a finger, and every text stays inside its box.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Fingers.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/render/ui/UiDrawListBuilder.h"
#include "platform/scenefile/BuildList.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "state/StoreKeys.h"
#include "tests/platform/render/ui/UiDrawChecks.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    glm::ivec2 pixels;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// From 4:3 to 21:9 and from 800x600 to 4K, and 5:4, which lays out taller than 4:3.
const Shape kShapes[] = {
    {"800x600", {800, 600}},     {"1024x768", {1024, 768}},   {"1280x1024", {1280, 1024}},
    {"1280x720", {1280, 720}},   {"1366x768", {1366, 768}},   {"1920x1080", {1920, 1080}},
    {"2560x1600", {2560, 1600}}, {"2560x1080", {2560, 1080}}, {"3440x1440", {3440, 1440}},
    {"3840x2160", {3840, 2160}},
};

// Held and seen: something a finger presses, or something the HUD shows.
struct Placed {
    std::string path;
    ScreenRect rect;
};

bool takesPointers(const SceneObject& object) {
    for (const auto& component : object.components())
        if (component->isLive() && dynamic_cast<const PointerReceiver*>(component.get()))
            return true;
    return false;
}

// The widgets under `root` that a finger can press now, outermost first (a button's label is
// part of its button).
void collectControls(const SceneObject& root, std::vector<Placed>& out) {
    if (!root.activeInHierarchy()) return;
    if (takesPointers(root)) {
        out.push_back({pathOf(root), *UiSystem::screenRect(root)});
        return;
    }
    const Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        collectControls(t.child(i).object(), out);
}

class WindowShapesLayout : public ::testing::TestWithParam<Shape> {
  protected:
    WindowShapesLayout() : screen(layoutScreenFor(GetParam().pixels)) {
        fs::create_directories(dataDir);
    }
    ~WindowShapesLayout() override { fs::remove_all(dataDir); }

    // A game on the real assets that starts at `scene`, not yet started.
    void makeSession(const std::string& scene) {
        SessionOptions options;
        options.assetsDir = assetsDir();
        options.dataDir = dataDir.string();
        options.startScene = scene;
        session.reset();  // one engine at a time
        session = std::make_unique<GameSession>(options);
    }

    // A level with the given steering scheme, driving: the objective read and the clock started.
    void drive(ControlScheme scheme, const std::string& level = "Level1") {
        makeSession(level);
        session->store().setInt(keys::Controls, static_cast<int>(scheme));
        ASSERT_TRUE(session->start());
        session->runFrames(2);
        click("Level/Dialogs/Objective/Dialog/Window/OK");
        click("Level/Hud/Skip");
        session->runFrames(2);
    }

    void click(const std::string& path) {
        SceneObject* widget = engine().findPath(path);
        ASSERT_NE(widget, nullptr) << path;
        Fingers fingers(engine());
        ASSERT_EQ(fingers.pressProblem(*widget), "") << path;
        const glm::vec2 at = *Fingers::centre(*widget);
        const int finger = fingers.touch(at);
        session->frame();
        fingers.lift(finger, at);
        session->frame();
    }

    SceneObject& object(const std::string& path) {
        SceneObject* found = engine().findPath(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }

    Placed placed(const std::string& path) { return {path, *UiSystem::screenRect(object(path))}; }

    // Every control inside the safe area and big enough to press; nothing on the list overlaps.
    void expectApart(const std::vector<Placed>& shown, const ScreenRect& area) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(area.contains(shown[i].rect))
                << shown[i].path << " at " << testing::PrintToString(shown[i].rect) << " leaves "
                << testing::PrintToString(area);
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].rect.overlaps(shown[j].rect))
                    << shown[i].path << " " << testing::PrintToString(shown[i].rect) << " overlaps "
                    << shown[j].path << " " << testing::PrintToString(shown[j].rect);
        }
    }

    void expectPressable(const std::vector<Placed>& controls) {
        for (const Placed& control : controls) {
            EXPECT_GE(control.rect.size().x, kMinimumTouchSize) << control.path;
            EXPECT_GE(control.rect.size().y, kMinimumTouchSize) << control.path;
        }
    }

    // Draws the UI as the window would at its pixels and finds every glyph inside its text's
    // rect (a pixel of antialiasing aside).
    void expectTextInsideItsBox() {
        const UiDrawList list = builder.build(engine(), pixelsPerUnit());
        int glyphs = 0;
        for (const UiQuad& quad : list.quads) {
            if (quad.role != UiQuadRole::Glyph) continue;
            ++glyphs;
            const ScreenRect box = *UiSystem::screenRect(*quad.source);
            const ScreenRect ink = test::boundsOf({quad});
            const ScreenRect roomy{box.min - 1.5f, box.max + 1.5f};
            EXPECT_TRUE(roomy.contains(ink))
                << pathOf(*quad.source) << " \"" << quad.source->get<Text>()->text()
                << "\": a glyph at " << testing::PrintToString(ink) << " leaves "
                << testing::PrintToString(box);
        }
        EXPECT_GT(glyphs, 0) << "some text is drawn";
    }

    // A text drawn at its own size, not shrunk to fit its box: its tallest glyph is as tall as in
    // a line of the same text laid out with room to spare.
    void expectFullSize(const UiDrawList& list, const SceneObject& caption) {
        auto tallest = [](const UiDrawList& drawn, const SceneObject* source) {
            float height = 0.0f;
            for (const UiQuad& quad : drawn.quads)
                if (quad.role == UiQuadRole::Glyph && (!source || quad.source == source))
                    height = std::max(height, test::boundsOf({quad}).size().y);
            return height;
        };
        const Text& text = *caption.get<Text>();
        const UiDrawList roomy =
            builder.title(text.text(), static_cast<float>(text.fontSize()), pixelsPerUnit());
        EXPECT_NEAR(tallest(list, &caption), tallest(roomy, nullptr), 0.5f)
            << pathOf(caption) << " \"" << text.text() << "\"";
    }

    float pixelsPerUnit() const { return static_cast<float>(GetParam().pixels.y) / screen.y; }
    static std::string assetsDir() { return BUSWAY_TEST_FIXTURES "/../../assets"; }

    Engine& engine() { return session->engine(); }

    const glm::vec2 screen;
    const test::LayoutScreenFor layout{screen};
    const fs::path dataDir =
        fs::temp_directory_path() /
        ("busway-shapes-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::unique_ptr<GameSession> session;
    UiDrawListBuilder builder;
};

// Level 2 adds its HINT button under the pause button.
TEST_P(WindowShapesLayout, TheDrivingHudOfEverySteeringSchemeKeepsItsControlsApart) {
    for (const char* level : {"Level1", "Level2"})
        for (ControlScheme scheme :
             {ControlScheme::SteerButtons, ControlScheme::SteeringWheel, ControlScheme::Tilt}) {
            SCOPED_TRACE(std::string(level) + ", control scheme " +
                         std::to_string(static_cast<int>(scheme)));
            drive(scheme, level);
            if (HasFatalFailure()) return;
            // At a bus stop the door button and the parking gauge show among the driving controls.
            object("Level/Hud/DoorButton1").setActive(true);
            object("Level/Hud/ParkingGauge").setActive(true);
            // The longest message a level shows.
            object("Level/Hud/Message")
                .get<Text>()
                ->setText(
                    "Stop inside the yellow bay and wait until the gauge fills, then open the "
                    "door");
            session->frame();

            std::vector<Placed> controls;
            collectControls(object("Level/Hud"), controls);
            ASSERT_GE(controls.size(), 6u) << "pedals, nitro, reset, pause and the door";
            if (std::string(level) == "Level2") {
                EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](const Placed& c) {
                    return c.path == "Level/Hud/Hint";
                })) << "the HINT button is among the controls";
            }
            expectPressable(controls);
            std::vector<Placed> shown = controls;
            for (const char* display : {"Time", "Message", "Speedometer", "ParkingGauge"})
                shown.push_back(placed(std::string("Level/Hud/") + display));
            // The minimap with its frame.
            Placed minimap = placed("Level/Hud/Minimap");
            minimap.rect = {minimap.rect.min - 4.0f, minimap.rect.max + 4.0f};
            shown.push_back(minimap);
            expectApart(shown, safeArea());
            expectTextInsideItsBox();
        }
}

// The stunt park's HUD: its counters and HINT beside the driving controls, and no minimap (the
// park has none, so neither its frame nor its button shows).
TEST_P(WindowShapesLayout, TheStuntHudKeepsItsCountersAndControlsApart) {
    for (const char* level : {"Level6", "Level8", "Level10", "Level13"}) {
        SCOPED_TRACE(level);
        drive(ControlScheme::SteerButtons, level);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(object("Level/Hud/Minimap").activeInHierarchy()) << "an empty map frame";
        EXPECT_FALSE(object("Level/Hud/MapMode").activeInHierarchy());

        std::vector<Placed> controls;
        collectControls(object("Level/Hud"), controls);
        expectPressable(controls);
        std::vector<Placed> shown = controls;
        for (const char* display : {"Time", "Message", "Speedometer"})
            shown.push_back(placed(std::string("Level/Hud/") + display));
        int counters = 0;
        const Transform& hud = object("Level/Hud").transform();
        for (std::size_t i = 0; i < hud.childCount(); ++i) {
            const SceneObject& child = hud.child(i).object();
            if (child.name().ends_with("Counter") && child.activeInHierarchy()) {
                shown.push_back(placed(pathOf(child)));
                ++counters;
            }
        }
        EXPECT_GE(counters, 1) << "the stunts' count shows";
        expectApart(shown, safeArea());
        expectTextInsideItsBox();
    }
}

TEST_P(WindowShapesLayout, TheObjectiveFitsAndSkipComesClearOfTheSpeedometer) {
    makeSession("Level1");
    ASSERT_TRUE(session->start());
    session->runFrames(2);
    const std::string objective = "Level/Dialogs/Objective/Dialog/Window";
    expectApart({placed(objective)}, safeArea());
    expectPressable({placed(objective + "/OK")});
    expectTextInsideItsBox();

    click(objective + "/OK");
    std::vector<Placed> shown;
    collectControls(object("Level/Hud"), shown);
    ASSERT_EQ(shown.size(), 3u) << "Skip, pause and the map's mode";
    expectPressable(shown);
    for (const char* display : {"Time", "Speedometer"})
        shown.push_back(placed(std::string("Level/Hud/") + display));
    expectApart(shown, safeArea());
}

TEST_P(WindowShapesLayout, EveryDialogFitsTheScreenWithItsButtonsApart) {
    drive(ControlScheme::SteerButtons);
    if (HasFatalFailure()) return;
    object("Level/Dialogs/CompleteDialog/Window/Reward").get<Text>()->setText("499");
    const char* dialogs[] = {"PauseDialog", "CompleteDialog", "FailDialog", "RateUs"};
    for (const char* name : dialogs) {
        SCOPED_TRACE(name);
        for (const char* other : dialogs)
            object(std::string("Level/Dialogs/") + other).setActive(other == std::string(name));
        session->frame();
        const std::string window = std::string("Level/Dialogs/") + name + "/Window";
        std::vector<Placed> buttons;
        collectControls(object(window), buttons);
        ASSERT_GE(buttons.size(), 2u);
        expectPressable(buttons);
        expectApart(buttons, placed(window).rect);
        expectApart({placed(window)}, safeArea());
        expectTextInsideItsBox();
    }
}

// The main menu's panels and dialogs, each on its own: its controls on screen inside the safe
// margins, big enough and apart, and its displays clear of them.
TEST_P(WindowShapesLayout, EveryMenuPanelAndDialogKeepsItsControlsApart) {
    makeSession("MainMenu");
    // Bus 2 on show with cash to spare: the garage shows its lock, price, buy and video offer.
    session->store().setInt(keys::TotalEarning, 123456);
    ASSERT_TRUE(session->start());
    session->runFrames(2);
    // Only what a finger can press: spec bars and the loading bar take no hits.
    auto pressable = [&](const std::string& path) {
        std::vector<Placed> controls;
        collectControls(object(path), controls);
        std::erase_if(controls, [&](const Placed& p) {
            const Graphic* graphic = object(p.path).get<Image>();
            return !graphic || !graphic->raycastTarget();
        });
        return controls;
    };
    struct Screen {
        const char* panel;
        std::vector<const char*> displays;
    };
    const Screen screens[] = {
        {"MainMenu", {"Title", "Tagline", "Tips", "Feed"}},
        {"Garage", {"CashBox", "Locked", "Specs", "Offer/Price", "Offer/Videos/Progress"}},
        {"Levels", {"Title"}},
        {"Modes", {"Title"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.panel);
        for (const Screen& other : screens)
            object(std::string("Canvas/") + other.panel).setActive(other.panel == screen.panel);
        const std::string panel = std::string("Canvas/") + screen.panel;
        if (screen.panel == std::string("Garage")) {
            click(panel + "/Right");
            object(panel + "/Left").setActive(true);
        }
        session->frame();
        std::vector<Placed> shown = pressable(panel);
        ASSERT_GE(shown.size(), 2u);
        expectPressable(shown);
        for (const char* display : screen.displays)
            shown.push_back(placed(panel + "/" + display));
        expectApart(shown, safeArea());
        expectTextInsideItsBox();
    }
    // The feed's items, built when the menu showed, stay inside their panel.
    const ScreenRect feed = placed("Canvas/MainMenu/Feed").rect;
    const Transform& items = object("Canvas/MainMenu/Feed/Content").transform();
    ASSERT_GT(items.childCount(), 0u);
    for (std::size_t i = 0; i < items.childCount(); ++i)
        EXPECT_TRUE(feed.contains(*UiSystem::screenRect(items.child(i).object())))
            << items.child(i).object().name();
    const char* dialogs[] = {"Canvas/SettingsDialog",      "Canvas/ExitDialog",
                             "Canvas/Garage/UnlockDialog", "Canvas/Garage/CashDialog",
                             "Canvas/Garage/AdsDialog",    "Canvas/Levels/LockDialog"};
    for (const char* dialog : dialogs) {
        SCOPED_TRACE(dialog);
        for (const char* other : dialogs)
            object(other).setActive(other == dialog);
        object("Canvas/Garage").setActive(std::string(dialog).starts_with("Canvas/Garage"));
        object("Canvas/Levels").setActive(std::string(dialog).starts_with("Canvas/Levels"));
        session->frame();
        const std::string window = std::string(dialog) + "/Window";
        const std::vector<Placed> buttons = pressable(window);
        ASSERT_GE(buttons.size(), 1u);
        expectPressable(buttons);
        expectApart(buttons, placed(window).rect);
        expectApart({placed(window)}, safeArea());
        expectTextInsideItsBox();
    }
}

// A level button's name and objective are read at a glance: drawn whole at their own size, never
// shrunk to squeeze into the button, on both level selection screens.
TEST_P(WindowShapesLayout, EveryLevelButtonShowsItsNameAndObjectiveAtFullSize) {
    const struct {
        const char* scene;
        const char* grid;
    } screens[] = {{"MainMenu", "Canvas/Levels/Grid"}, {"LevelSelection", "Canvas/Grid"}};
    for (const auto& [scene, grid] : screens) {
        SCOPED_TRACE(scene);
        makeSession(scene);
        ASSERT_TRUE(session->start());
        session->runFrames(2);
        if (scene == std::string("MainMenu")) {
            object("Canvas/MainMenu").setActive(false);
            object("Canvas/Levels").setActive(true);
            session->frame();
        }
        const UiDrawList list = builder.build(engine(), pixelsPerUnit());
        int captions = 0;
        const Transform& buttons = object(grid).transform();
        for (std::size_t i = 0; i < buttons.childCount(); ++i) {
            for (const char* part : {"Name", "Objective"}) {
                expectFullSize(list, object(pathOf(buttons.child(i).object()) + "/" + part));
                ++captions;
            }
        }
        EXPECT_EQ(captions, 28) << "a name and an objective on each of the fourteen buttons";
        expectTextInsideItsBox();
    }
}

// Each level opens on its name and objective, whole and at their own size, in a dialog on screen.
TEST_P(WindowShapesLayout, EveryLevelsObjectiveDialogShowsItsNameAndObjectiveAtFullSize) {
    std::vector<std::string> errors;
    int levels = 0;
    for (const std::string& scene : loadBuildList(assetsDir(), errors)) {
        if (!scene.starts_with("Level") || scene == "LevelSelection") continue;
        SCOPED_TRACE(scene);
        makeSession(scene);
        ASSERT_TRUE(session->start());
        session->runFrames(2);
        const std::string window = "Level/Dialogs/Objective/Dialog/Window";
        const UiDrawList list = builder.build(engine(), pixelsPerUnit());
        for (const char* part : {"/Title", "/Message"})
            expectFullSize(list, object(window + part));
        expectApart({placed(window)}, safeArea());
        expectTextInsideItsBox();
        ++levels;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(levels, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string("w") + info.param.name;
                         });

}  // namespace
}  // namespace busway
