/*
 * Checks the small menu components that act by themselves as they are shown or as frames pass:
 * dialog counters, rotations, picture and flame cycles, and widgets switched by stored flags. Each
 * test attaches a component to bare objects and then toggles them or runs frames of a chosen
 * length. The timed tests walk a list of moments in rising order, placed between the expected
 * changes so that rounding of the summed steps cannot decide the result.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "frontend/BusRotation.h"
#include "frontend/FlameAnimation.h"
#include "frontend/MainMenuAnimationScript.h"
#include "frontend/OnEnableDisableButton.h"
#include "frontend/OnEnableDisableDialogues.h"
#include "frontend/OnEnableDisableEventHandler.h"
#include "frontend/buttonRotate.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Button.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

using MenuWidgetsTest = test::MenuTest;

// The count is shared by all handlers, which the two alternating ones bring out. With counter 2
// the dialog opens at showings 2 and 4, both by the second handler; separate counts would open at
// 3 and 4. Zero means never, while 1 and -1 open at every showing.
TEST_F(MenuWidgetsTest, EveryNthShowingOfAnyHandlerOpensItsDialog) {
    struct Case {
        int counter;
        std::vector<bool> opened;  // after showings 1, 2, 3, 4 (alternating two handlers)
    };
    for (const Case& c :
         {Case{2, {false, true, false, true}}, Case{0, {false, false, false, false}},
          Case{1, {true, true, true, true}}, Case{-1, {true, true, true, true}},
          Case{3, {false, false, true, false}}}) {
        SCOPED_TRACE(c.counter);
        // The count is static, so it has to return to zero or each case would begin where the last
        // one ended.
        OnEnableDisableEventHandler::dialogueShowCounter = 0;
        SceneObject* shown[2];
        SceneObject* dialogs[2];
        int raised[2] = {0, 0};
        int lowered[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            shown[i] = &object("Handler", false);
            dialogs[i] = &object("Dialog", false);
            auto& handler = shown[i]->addComponent<OnEnableDisableEventHandler>();
            handler.counter = c.counter;
            handler.dialogue = dialogs[i];
            handler.onEnableEvent.addListener([&raised, i] { ++raised[i]; });
            handler.onDisableEvent.addListener([&lowered, i] { ++lowered[i]; });
        }
        for (int showing = 0; showing < 4; ++showing) {
            const int i = showing % 2;
            // Closes what an earlier showing may have opened, so an open dialog can only come from
            // the showing that follows.
            dialogs[i]->setActive(false);
            shown[i]->setActive(true);
            EXPECT_EQ(dialogs[i]->activeSelf(), c.opened[static_cast<std::size_t>(showing)])
                << "showing " << showing + 1;
            // Hiding the handler raises its disable event and makes the next activation a new
            // showing.
            shown[i]->setActive(false);
        }
        // Opening a dialog does not restart the count: it stands at 4 whatever the case.
        EXPECT_EQ(OnEnableDisableEventHandler::dialogueShowCounter, 4);
        EXPECT_EQ(raised[0] + raised[1], 4) << "raised whether or not the dialog opens";
        EXPECT_EQ(lowered[0] + lowered[1], 4);
        // The listeners hold raised and lowered by reference, and those arrays end with this case,
        // so the handlers are destroyed while the arrays still exist.
        for (SceneObject* o : shown)
            t.engine().destroy(*o);
        t.frame();
    }
}

TEST_F(MenuWidgetsTest, TheTurntableAndTheSpinnerTurnAFullCircleInTheirTimes) {
    struct Case {
        const char* what;
        double seconds;
        glm::vec3 axis;
    };
    SceneObject& bus = object("Bus");
    bus.addComponent<BusRotation>();
    SceneObject& icon = object("Icon");
    icon.addComponent<buttonRotate>();
    const Case cases[] = {{"turntable", 12.0, {0, 1, 0}}, {"spinner", 0.36, {0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& turned = c.axis.y > 0 ? bus.transform() : icon.transform();
        // Taken anew for each case, because every frame turns both objects and the icon has
        // already moved during the turntable's case.
        const glm::quat start = turned.localRotation();
        // A quarter of the time turns a quarter circle about the own axis.
        const double quarter = c.seconds / 4.0;
        // Each frame turns 3 degrees in both cases: 0.1 s of the turntable's 12 s, or 0.003 s of
        // the spinner's 0.36 s.
        const int frames = 30;
        for (int i = 0; i < frames; ++i)
            t.frame(quarter / frames);
        // Removing the start rotation leaves only the turn made since, expressed about the
        // object's own axes.
        const glm::quat turn = glm::inverse(start) * turned.localRotation();
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f, 0.05f);
        // The absolute value accepts a turn either way round, so this checks the axis and not the
        // direction.
        EXPECT_NEAR(std::abs(glm::dot(glm::axis(turn), c.axis)), 1.0f, 1e-4f);
        for (int i = 0; i < 3 * frames; ++i)
            t.frame(quarter / frames);
        // A quaternion and its negative are the same rotation, and a full circle may end on the
        // negative one, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(turned.localRotation(), start)), 1.0f, 1e-5f)
            << "back where it started";
    }
}

// Runs whole frames of `step` until `seconds` of game time have passed since the first frame.
void runGameTimeTo(test::TestEngine& t, double& now, double seconds, double step) {
    // The small margin prevents an extra frame when the summed steps fall a rounding error short
    // of the target. The caller's clock moves on with each step, so the next call continues from
    // there.
    while (now + 1e-9 < seconds) {
        t.frame(step);
        now += step;
    }
}

TEST_F(MenuWidgetsTest, ThePictureCycleShowsEachPictureForSixSeconds) {
    auto& cycle = object("Pictures").addComponent<MainMenuAnimationScript>();
    std::vector<SceneObject*> pictures;
    for (const char* name : {"img1", "img2", "img3", "img4"})
        pictures.push_back(&object(name));
    cycle.img1 = pictures[0];
    cycle.img2 = pictures[1];
    cycle.img3 = pictures[2];
    cycle.img4 = pictures[3];
    // Gives the number of the only picture shown, 0 for none and -1 for more than one, so an
    // overlap fails as surely as a wrong picture.
    auto shown = [&] {
        int on = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i]->activeSelf()) on = on == 0 ? static_cast<int>(i) + 1 : -1;
        return on;
    };
    // Looks 0.1 s to either side of the first change at 6 s and of the wrap at 24 s, where the
    // cycle returns to picture 1.
    const std::pair<double, int> timeline[] = {{0.1, 1},  {5.9, 1},  {6.1, 2},  {12.1, 3},
                                               {18.1, 4}, {23.9, 4}, {24.1, 1}, {30.1, 2}};
    double now = 0.0;
    // This first frame starts the cycle; its step is not added to the clock, which counts from
    // here.
    t.frame(0.05);
    for (const auto& [at, picture] : timeline) {
        runGameTimeTo(t, now, at, 0.05);
        EXPECT_EQ(shown(), picture) << "at " << at << " s";
    }
}

// One round lasts five slots of 0.03 s, the blank one and four pictures, 0.15 s in all. So 0.165 s
// is blank again like 0.015 s, and 0.285 s shows the same picture as 0.135 s.
TEST_F(MenuWidgetsTest, TheFlameShowsItsFourFramesEveryThreeHundredthsAndHidesForOne) {
    SceneObject& flame = object("Flame");
    auto& image = flame.addComponent<Image>();
    auto& animation = flame.addComponent<FlameAnimation>();
    animation.Flame = &image;
    animation.flame1 = SpriteRef{"sprite/flame1"};
    animation.flame2 = SpriteRef{"sprite/flame2"};
    animation.flame3 = SpriteRef{"sprite/flame3"};
    animation.flame4 = SpriteRef{"sprite/flame4"};
    animation.time = 1.0f;  // the start sets its own
    // Mid-frame times, in steps of 0.005 s so that every 0.03 s boundary falls between frames.
    const std::pair<double, const char*> timeline[] = {{0.015, ""},
                                                       {0.045, "sprite/flame1"},
                                                       {0.075, "sprite/flame2"},
                                                       {0.105, "sprite/flame3"},
                                                       {0.135, "sprite/flame4"},
                                                       {0.165, ""},
                                                       {0.195, "sprite/flame1"},
                                                       {0.285, "sprite/flame4"},
                                                       {0.315, ""}};
    double now = 0.0;
    // A frame of zero length lets the animation start without using up any of its first slot.
    t.frame(0.0);
    // Switched off by hand, so the blank expected at 0.015 s means that nothing has turned the
    // image on by then.
    image.setEnabled(false);
    for (const auto& [at, frame] : timeline) {
        runGameTimeTo(t, now, at, 0.005);
        SCOPED_TRACE(at);
        EXPECT_FLOAT_EQ(animation.time, FlameAnimation::kFrameSeconds);
        EXPECT_EQ(image.enabled(), *frame != '\0');
        // In a blank slot the image is only disabled; which sprite it still holds is left open.
        if (*frame) {
            EXPECT_EQ(image.sprite().name, frame);
        }
    }
}

// Both components watch the same key. Values 0 and 2 leave the widgets alone, so the test is for
// exactly 1 and not for any nonzero value.
TEST_F(MenuWidgetsTest, StoredFlagsSwitchWidgetsOffOnlyAtOne) {
    SceneObject& button = object("Button");
    button.addComponent<Button>();
    button.addComponent<OnEnableDisableButton>().prefVariable = "RateUs";
    SceneObject& dialog = object("Dialog");
    dialog.addComponent<OnEnableDisableDialogues>().prefVariable = "RateUs";
    for (const int stored : {0, 2}) {
        t.store().setInt("RateUs", stored);
        t.frames(2);
        EXPECT_TRUE(button.get<Button>()->interactable()) << stored;
        EXPECT_TRUE(dialog.activeSelf()) << stored;
    }
    t.store().setInt("RateUs", 1);
    t.frame();
    EXPECT_FALSE(button.get<Button>()->interactable());
    EXPECT_FALSE(dialog.activeSelf());
    // Clearing the flag does not undo the change: the button stays greyed out.
    t.store().setInt("RateUs", 0);
    t.frame();
    EXPECT_FALSE(button.get<Button>()->interactable()) << "nothing greys it back in";
}

}  // namespace
}  // namespace busway
