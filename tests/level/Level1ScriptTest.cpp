#include "level/Level1Script.h"

#include <gtest/gtest.h>

#include "level/HudNotice.h"
#include "platform/audio/AudioSource.h"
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

// The crate yard's counter: each box counted chimes through the HUD's notice, and the twentieth
// shows its word and brings up the stop the bus rolls on into, once.
TEST_F(Level1ScriptTest, TheTwentiethBringsUpTheNextObjectiveAndEachCountChimes) {
    SceneObject& words = t.create("Notice");
    words.addComponent<Text>();
    words.addComponent<AudioSource>();
    auto& notice = words.addComponent<HudNotice>();
    SceneObject& finalStop = t.create("FinalStop");
    finalStop.setActive(false);
    counter->nextObjective = &finalStop;
    counter->countSound = {"synth/chime"};
    counter->allCountedMessage = "All twenty";
    t.frame();

    for (int n = 1; n <= 19; ++n)
        test::collide(t, *truck, box(n));
    EXPECT_EQ(plays(counter->countSound), 19);
    EXPECT_FALSE(notice.showing()) << "the counter itself shows the count";
    EXPECT_FALSE(finalStop.activeSelf());

    test::collide(t, *truck, box(20));
    EXPECT_TRUE(finalStop.activeSelf());
    EXPECT_EQ(words.get<Text>()->text(), "All twenty");
    EXPECT_EQ(plays(counter->countSound), 20);

    // A box after the twentieth counts nothing: no chime, and a stop put away stays away.
    finalStop.setActive(false);
    test::collide(t, *truck, box(21));
    EXPECT_EQ(plays(counter->countSound), 20);
    EXPECT_FALSE(finalStop.activeSelf());
}

}  // namespace
}  // namespace busway
