#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "frontend/BusRotation.h"
#include "frontend/OnEnableDisableEventHandler.h"
#include "frontend/buttonRotate.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

using MenuWidgetsTest = test::MenuTest;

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
            dialogs[i]->setActive(false);
            shown[i]->setActive(true);
            EXPECT_EQ(dialogs[i]->activeSelf(), c.opened[static_cast<std::size_t>(showing)])
                << "showing " << showing + 1;
            shown[i]->setActive(false);
        }
        EXPECT_EQ(OnEnableDisableEventHandler::dialogueShowCounter, 4);
        EXPECT_EQ(raised[0] + raised[1], 4) << "raised whether or not the dialog opens";
        EXPECT_EQ(lowered[0] + lowered[1], 4);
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
        const glm::quat start = turned.localRotation();
        // A quarter of the time turns a quarter circle about the own axis.
        const double quarter = c.seconds / 4.0;
        const int frames = 30;
        for (int i = 0; i < frames; ++i)
            t.frame(quarter / frames);
        const glm::quat turn = glm::inverse(start) * turned.localRotation();
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f, 0.05f);
        EXPECT_NEAR(std::abs(glm::dot(glm::axis(turn), c.axis)), 1.0f, 1e-4f);
        for (int i = 0; i < 3 * frames; ++i)
            t.frame(quarter / frames);
        EXPECT_NEAR(std::abs(glm::dot(turned.localRotation(), start)), 1.0f, 1e-5f)
            << "back where it started";
    }
}

}  // namespace
}  // namespace busway
