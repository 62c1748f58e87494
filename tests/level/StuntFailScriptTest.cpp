/*
 * Checks a trigger zone that hides the game buttons when the collider tagged Player enters it, and
 * also ends the game if the drive has started. The entry is delivered by test::enterTrigger, so no
 * collider has to be moved.
 */
#include "level/StuntFailScript.h"

#include <gtest/gtest.h>

#include "tests/level/LevelFixture.h"
#include "tests/level/TriggerTestSupport.h"

namespace busway {
namespace {

class StuntFailScriptTest : public test::LevelTest {
  protected:
    // After the level has loaded, so these live in its scene.
    void SetUp() override {
        load();
        zone = &t.create("StuntFailZone");
        zone->addComponent<StuntFailScript>();
        bus = &test::taggedCollider(t, "BusCollider", "Player");
        traffic = &test::taggedCollider(t, "TrafficCar", "Untagged");
        t.frame();
    }
    bool anyButtonShown() const {
        // One visible button is enough for true, so false means that none is left.
        for (const Ref<SceneObject>& button : level.buttons)
            if (button->activeSelf()) return true;
        return false;
    }

    SceneObject* zone = nullptr;
    BoxCollider* bus = nullptr;
    BoxCollider* traffic = nullptr;
};

TEST_F(StuntFailScriptTest, FailsTheRunningLevelAndTakesTheButtonsAway) {
    startDriving();
    t.frame();
    // Without this, the check after the trigger would also pass on a level that had shown no
    // buttons.
    ASSERT_TRUE(anyButtonShown());
    test::enterTrigger(t, *zone, *bus);
    EXPECT_TRUE(controller().gameIsOver);
    EXPECT_FALSE(anyButtonShown());
}

TEST_F(StuntFailScriptTest, DuringTheIntroOnlyTheButtonsGo) {
    // Shown by hand, since startDriving() is not called here and the test needs buttons that can
    // go.
    controller().ShowGameButtons();
    test::enterTrigger(t, *zone, *bus);
    EXPECT_FALSE(controller().gameIsOver);
    EXPECT_FALSE(anyButtonShown());
}

TEST_F(StuntFailScriptTest, IgnoresEverythingButTheBus) {
    startDriving();
    t.frame();
    test::enterTrigger(t, *zone, *traffic);
    EXPECT_FALSE(controller().gameIsOver);
    EXPECT_TRUE(anyButtonShown());
}

}  // namespace
}  // namespace busway
