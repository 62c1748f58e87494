#include "level/Level1Script.h"

#include <gtest/gtest.h>

#include "tests/level/LevelFixture.h"
#include "tests/level/TriggerTestSupport.h"

namespace busway {
namespace {

class Level1ScriptTest : public test::LevelTest {
  protected:
    // After the level has loaded, so these live in its scene.
    void SetUp() override {
        load();
        truck = &t.create("Truck");
        counter = &truck->addComponent<Level1Script>();
        countText = &t.create("BoxCount").addComponent<Text>();
        counter->boxCount = countText;
        startDriving();
        t.frame();
    }
    BoxCollider& box(int number) {
        return test::taggedCollider(t, "Box" + std::to_string(number), "box");
    }
    bool buttonsShown() const { return level.buttons[3]->activeSelf(); }

    SceneObject* truck = nullptr;
    Level1Script* counter = nullptr;
    Text* countText = nullptr;
};

TEST_F(Level1ScriptTest, CountsEachBoxOnce) {
    BoxCollider& first = box(1);
    test::collide(t, *truck, first);
    EXPECT_EQ(countText->text(), "1 /20");
    EXPECT_EQ(first.object().tag(), "Untagged");

    test::collide(t, *truck, first);
    EXPECT_EQ(countText->text(), "1 /20");
    EXPECT_EQ(counter->totalbox, 1);
}

TEST_F(Level1ScriptTest, IgnoresWhatIsNotABox) {
    BoxCollider& bus = test::taggedCollider(t, "BusCollider", "Player");
    test::collide(t, *truck, bus);
    EXPECT_EQ(counter->totalbox, 0);
    EXPECT_EQ(bus.object().tag(), "Player");
}

TEST_F(Level1ScriptTest, TheTwentiethBoxFillsTheCountAndTakesTheButtonsAway) {
    for (int n = 1; n <= 19; ++n)
        test::collide(t, *truck, box(n));
    EXPECT_EQ(countText->text(), "19 /20");
    EXPECT_TRUE(buttonsShown());

    test::collide(t, *truck, box(20));
    EXPECT_EQ(countText->text(), "20 /20");
    EXPECT_FALSE(buttonsShown());

    // Every further box takes them away again and the count stays full.
    controller().ShowGameButtons();
    test::collide(t, *truck, box(21));
    EXPECT_EQ(countText->text(), "20 /20");
    EXPECT_FALSE(buttonsShown());
}

}  // namespace
}  // namespace busway
