/*
 * Feeds pointer and key events through the input queue into the UI and checks which widget
 * receives them. A press goes to the topmost hit, which then holds that pointer until it is
 * released, hidden or disabled; a click needs the release to land on the same widget. Tests queue
 * events with down, move and up and run a frame to dispatch them, while tap does both. Results are
 * read from the scene's list of clicked names, from event logs on the widgets and from queries on
 * the UI system.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/ui/KeyPointer.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestScene.h"

namespace busway {
namespace {

using Strings = std::vector<std::string>;
using test::UiPointerLog;

// Inheriting the scene gives each test its own engine and an empty clicks list.
class UiDispatch : public ::testing::Test, public test::UiTestScene {};

TEST_F(UiDispatch, ThePressGoesToTheTopmostByHierarchyThenBySortOrder) {
    SceneObject& hud = canvas("Hud", 5);
    button("Low", hud, {100, 100}, {200, 100});
    button("High", hud, {150, 100}, {200, 100});  // later sibling: drawn over Low
    // A canvas later in the hierarchy but with a lower sortOrder lies beneath.
    SceneObject& world = canvas("World", 1);
    button("Under", world, {0, 0}, {1280, 720});

    // The first point lies in both Low (x 100 to 300) and High (x 150 to 350), the second only in
    // Low, the third in neither, so it falls through to the canvas beneath.
    tap({175, 150});
    tap({120, 150});
    tap({600, 600});
    EXPECT_EQ(clicks, (Strings{"High", "Low", "Under"}));

    // Now Hud (0) sorts below World (1), so the full-screen Under covers both buttons.
    hud.get<Canvas>()->setSortOrder(0);
    tap({175, 150});
    EXPECT_EQ(clicks.back(), "Under");
    EXPECT_EQ(ui().receiverAt({175, 150}), &world.transform().child(0).object());
}

// Drawing goes the other way round from presses: lowest sortOrder first, hierarchy order among
// equals, live canvases only, and it follows sort orders and activity as they change.
TEST_F(UiDispatch, CanvasesAreDrawnFromTheLowestSortOrderUp) {
    SceneObject& hud = canvas("Hud", 5);
    SceneObject& world = canvas("World", 1);
    SceneObject& dialogs = canvas("Dialogs", 5);
    // Asks for the order afresh on each call, so that changes made between the checks show up.
    auto names = [&] {
        Strings out;
        for (const Canvas* c : ui().canvasesInDrawOrder())
            out.push_back(c->object().name());
        return out;
    };
    // Hud and Dialogs tie at 5, so the earlier one in the hierarchy is drawn first.
    EXPECT_EQ(names(), (Strings{"World", "Hud", "Dialogs"}));

    world.get<Canvas>()->setSortOrder(9);
    dialogs.setActive(false);
    EXPECT_EQ(names(), (Strings{"Hud", "World"}));
    hud.get<Canvas>()->setEnabled(false);
    EXPECT_EQ(names(), (Strings{"World"}));
}

TEST_F(UiDispatch, ADialogPanelBlocksWhatLiesUnderIt) {
    SceneObject& hud = canvas("Hud");
    Button& pause = button("Pause", hud, {0, 0}, {100, 100});
    SceneObject& dialog = panel("Dialog", hud, {0, 0}, {1280, 720});
    button("Ok", dialog, {500, 300}, {100, 50});

    // This point is inside both Pause and Dialog. Dialog has an image but nothing that takes
    // presses, so the tap ends there and no click is counted.
    tap({50, 50});
    tap({550, 325});
    EXPECT_EQ(clicks, (Strings{"Ok"}));
    EXPECT_EQ(ui().receiverAt({50, 50}), &dialog) << "the blocking object";
    // The answer names the covering object by its path from the canvas; an empty string means that
    // a click would get through.
    EXPECT_EQ(ui().clickProblem(pause.object()), "covered by Hud/Dialog");

    dialog.setActive(false);
    tap({50, 50});
    EXPECT_EQ(clicks.back(), "Pause");
    EXPECT_EQ(ui().clickProblem(pause.object()), "");
}

TEST_F(UiDispatch, InactiveDisabledAndNonInteractableWidgets) {
    SceneObject& hud = canvas("Hud");
    button("Under", hud, {0, 0}, {200, 200});
    Button& top = button("Top", hud, {0, 0}, {200, 200});
    // The label has no rect of its own and so covers the same area as the button.
    SceneObject& label = t.create("Label", &top.object());
    label.addComponent<Text>().setRaycastTarget(true);  // a hit on the label is the button's

    top.setInteractable(false);
    tap({100, 100});
    EXPECT_TRUE(clicks.empty()) << "a non-interactable button still blocks";
    EXPECT_EQ(ui().receiverAt({100, 100}), &top.object());
    EXPECT_EQ(ui().clickProblem(top.object()), "not interactable");

    top.setInteractable(true);
    // Disabling the button leaves its image and label as they were. They still catch the hit, so
    // Under gets nothing either.
    top.setEnabled(false);
    EXPECT_EQ(ui().clickProblem(top.object()), "disabled");
    tap({100, 100});
    EXPECT_TRUE(clicks.empty()) << "it still blocks, with no receiver to take the press";

    top.setEnabled(true);
    // With the image off, the label's text is what is left of Top for a press to hit.
    top.object().get<Image>()->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(clicks, (Strings{"Top"})) << "the label's hit goes up to the button";

    top.object().setActive(false);
    EXPECT_EQ(ui().clickProblem(top.object()), "inactive");
    tap({100, 100});
    EXPECT_EQ(clicks, (Strings{"Top", "Under"}));
}

TEST_F(UiDispatch, AClickNeedsDownAndUpOnTheSameReceiverStillOnTop) {
    SceneObject& hud = canvas("Hud");
    Button& a = button("A", hud, {0, 0}, {100, 100});
    // Sits beside the Button on one object; both receive the pointer's events.
    auto& log = a.object().addComponent<UiPointerLog>();
    button("B", hud, {200, 0}, {100, 100});

    down(1, {50, 50});
    t.frame();
    move(1, {250, 50});  // off A, over B: A keeps the pointer
    t.frame();
    up(1, {250, 50});
    t.frame();
    EXPECT_TRUE(clicks.empty());
    // A took the press, so the drag and the release go to A even though the pointer is over B.
    // Neither button counts a click: A lost the pointer and B never had the press.
    EXPECT_EQ(log.seen, (Strings{"down 1", "drag 1", "up 1"}));
    // The move from (50, 50) to (250, 50) in one event.
    EXPECT_EQ(log.events[1].delta, glm::vec2(200, 0));
    EXPECT_EQ(log.events[2].pressPosition, glm::vec2(50, 50));

    // Four events in one frame are handled in the order they were queued. Where the pointer went
    // in between does not matter for the click, only where it is released.
    down(1, {50, 50});
    move(1, {250, 50});
    move(1, {60, 40});  // back on A before letting go
    up(1, {60, 40});
    t.frame();
    EXPECT_EQ(clicks, (Strings{"A"}));

    // A panel that comes up while the pointer is held turns the up into no click.
    down(1, {50, 50});
    t.frame();
    // Added after A and B, so it lies over A when the release is looked up. The topmost hit is
    // then no longer the widget that was pressed.
    SceneObject& cover = panel("Cover", hud, {0, 0}, {100, 100});
    up(1, {50, 50});
    t.frame();
    EXPECT_EQ(clicks, (Strings{"A"}));
    EXPECT_EQ(log.seen.back(), "up 1") << "the up itself still reaches the holder";
    EXPECT_EQ(ui().receiverAt({50, 50}), &cover);
}

TEST_F(UiDispatch, TwoPointersAtOnceHoldOneWidgetAndDragAnother) {
    SceneObject& hud = canvas("Hud");
    SceneObject& accel = panel("Accel", hud, {1100, 0}, {180, 200});
    auto& pedal = accel.addComponent<PointerEvents>();
    int held = 0;
    // A running balance: 1 while pressed and 0 when free, so a lost or a repeated release would
    // show up as a wrong number.
    pedal.pointerDown().addListener([&] { ++held; });
    pedal.pointerUp().addListener([&] { --held; });
    SceneObject& wheel = panel("Wheel", hud, {0, 0}, {300, 300});
    auto& steering = wheel.addComponent<PointerEvents>();
    std::vector<glm::vec2> drags;
    steering.addDragListener([&](const PointerEvent& e) { drags.push_back(e.position); });

    // The ids are neither in sequence nor in order of pressing: a pointer is told apart by its id
    // alone.
    down(7, {1200, 100});
    down(3, {150, 150});
    t.frame();
    move(3, {200, 150});
    t.frame();
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(ui().isHeld(accel));
    // The drag and the release share a frame, and the drag must still be delivered.
    move(3, {260, 150});
    up(3, {260, 150});
    t.frame();
    EXPECT_EQ(held, 1) << "letting go of the wheel leaves the pedal held";
    EXPECT_EQ(drags, (std::vector<glm::vec2>{{200, 150}, {260, 150}}));
    up(7, {1200, 100});
    t.frame();
    EXPECT_EQ(held, 0);
    EXPECT_FALSE(ui().isHeld(accel));
}

TEST_F(UiDispatch, HidingAHeldWidgetLetsGoOfItOnce) {
    SceneObject& hud = canvas("Hud");
    // A plain rect without an image, so that hiding it tests a held widget whose parent goes away.
    SceneObject& buttons = rect("Buttons", hud, {0, 0}, {1280, 720});
    SceneObject& accel = panel("Accel", buttons, {1100, 0}, {180, 200});
    auto& pedal = accel.addComponent<PointerEvents>();
    int held = 0;
    pedal.pointerDown().addListener([&] { ++held; });
    pedal.pointerUp().addListener([&] { --held; });

    down(7, {1200, 100});
    t.frame();
    EXPECT_EQ(held, 1);
    buttons.setActive(false);
    t.frame();
    EXPECT_EQ(held, 0) << "a mission hiding the driving buttons releases the accelerator";
    EXPECT_FALSE(ui().isHeld(accel));
    // The release is queued and the buttons are shown again before the frame runs, so Accel is
    // there to be hit when the release is handled. A second release would bring held to -1.
    up(7, {1200, 100});
    buttons.setActive(true);
    t.frame();
    EXPECT_EQ(held, 0) << "the finger's own up later is not a second release";
}

TEST_F(UiDispatch, AKeyHoldsItsWidgetAsAFingerWould) {
    SceneObject& hud = canvas("Hud");
    Button& accel = button("Accel", hud, {1100, 0}, {180, 200});
    auto& log = accel.object().addComponent<UiPointerLog>();
    auto& key = accel.object().addComponent<KeyPointer>();
    key.setKey(Key::W);
    // Keys take their pointer ids from a range of their own, starting at this base, to stay apart
    // from the ids of fingers.
    EXPECT_GE(key.pointerId(), UiSystem::kVirtualPointerIdBase);
    const std::string id = std::to_string(key.pointerId());

    input().pushKeyDown(Key::W);
    t.frame();
    EXPECT_EQ(log.seen, (Strings{"down " + id}));
    // The corner (1100, 0) plus half of 180 x 200.
    EXPECT_EQ(log.events[0].position, glm::vec2(1190, 100)) << "at the widget's centre";
    // Holding the key for more frames must add no events; the log below shows none between the
    // down and the up.
    t.frames(3);
    input().pushKeyUp(Key::W);
    t.frame();
    EXPECT_EQ(log.seen, (Strings{"down " + id, "up " + id, "click " + id}));
    EXPECT_EQ(clicks, (Strings{"Accel"}));

    // Under a dialog the key presses nothing, neither the widget nor the dialog.
    SceneObject& dialog = panel("Dialog", hud, {0, 0}, {1280, 720});
    // Makes the dialog able to take a press, so its empty log shows that the key aims at its own
    // widget and not at whatever is on top there.
    auto& dialogLog = dialog.addComponent<UiPointerLog>();
    input().pushKeyDown(Key::W);
    input().pushKeyUp(Key::W);
    t.frame();
    // Still the three events of the first press.
    EXPECT_EQ(log.seen.size(), 3u);
    EXPECT_TRUE(dialogLog.seen.empty());
}

TEST_F(UiDispatch, DisablingAKeyPointerLetsGoOfItsWidget) {
    SceneObject& hud = canvas("Hud");
    SceneObject& brake = panel("Brake", hud, {0, 0}, {100, 100});
    auto& log = brake.addComponent<UiPointerLog>();
    auto& key = brake.addComponent<KeyPointer>();
    key.setKey(Key::S);
    input().pushKeyDown(Key::S);
    t.frame();
    // No frame follows: the release has to reach the widget during this call.
    key.setEnabled(false);
    const std::string id = std::to_string(log.events[0].pointerId);
    EXPECT_EQ(log.seen, (Strings{"down " + id, "up " + id})) << "let go, not clicked";
    EXPECT_FALSE(ui().isHeld(brake));
}

// Throws on a press. It sits beside a log on the same object, to show that both the object's other
// receivers and the later events still get their turn.
struct Faulty : Script, PointerReceiver {
    BUSWAY_COMPONENT(Faulty)
    void onPointerDown(const PointerEvent&) override { throw std::runtime_error("pedal broke"); }
};

TEST_F(UiDispatch, AFaultInOneHandlerDoesNotStopDispatch) {
    SceneObject& hud = canvas("Hud");
    SceneObject& broken = panel("Broken", hud, {0, 0}, {100, 100});
    broken.addComponent<Faulty>();
    auto& sameObject = broken.addComponent<UiPointerLog>();
    button("Fine", hud, {200, 0}, {100, 100});
    // The count may already be above zero from earlier tests, so only the difference is checked.
    const std::size_t errorsBefore = Log::errorCount();

    down(1, {50, 50});
    down(2, {250, 50});
    up(2, {250, 50});
    t.frame();
    EXPECT_EQ(Log::errorCount(), errorsBefore + 1);
    // Pointer 1 is not released in this test, so the down is all there is to see.
    EXPECT_EQ(sameObject.seen, (Strings{"down 1"}));
    EXPECT_EQ(clicks, (Strings{"Fine"}));
}

}  // namespace
}  // namespace busway
