#include "frontend/MainMenuScript.h"

#include <gtest/gtest.h>

#include "ads/AdsPluginScript.h"
#include "platform/device/Input.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

// The main menu panel in a scene of its own: no ad manager (the play button's interstitial is
// then left out), the garage it switches to, the exit dialog and the loading overlay.
class MainMenuPanelTest : public test::MenuTest {
  protected:
    MainMenuPanelTest() {
        AdsPluginScript::instance = nullptr;
        panel = &object("MainMenu", false);
        auto& m = panel->addComponent<MainMenuScript>();
        menu = &m;
        m.nextPanel = &object("Garage", false);
        m.loading = &object("Loading");
        m.exitDialogue = &object("ExitDialog", false);
        m.loadingbar = &slider("Bar");
        m.loadingPercentageText = &text("Percent");
        m.timeToLoad = 1.0f;
        panel->setActive(true);
        Time::setScale(0.0f);
        t.frame();
    }
    Input& input() { return t.engine().system<Input>(); }

    SceneObject* panel = nullptr;
    MainMenuScript* menu = nullptr;
};

TEST_F(MainMenuPanelTest, ItsSceneStartsWithTimeRunning) {
    EXPECT_EQ(Time::scale(), 1.0f);
    EXPECT_EQ(MainMenuScript::instance.get(), menu);
}

TEST_F(MainMenuPanelTest, HoldingBackKeepsTheExitDialogOpenWithAClickEachFrame) {
    input().pushKeyDown(Key::Escape);
    t.frames(3);
    EXPECT_TRUE(menu->exitDialogue->activeSelf());
    EXPECT_EQ(plays(test::kMenuClick), 3);
    input().pushKeyUp(Key::Escape);
    t.frame();
    EXPECT_EQ(plays(test::kMenuClick), 3);
    menu->NoButton();
    EXPECT_FALSE(menu->exitDialogue->activeSelf());
    EXPECT_FALSE(t.engine().quitRequested());
    menu->YesButton();
    EXPECT_TRUE(t.engine().quitRequested());
}

TEST_F(MainMenuPanelTest, PlaySwitchesToTheNextPanelOnceTheBarHasFilledAndLaterSwitchesStartFull) {
    menu->PlayButton();
    EXPECT_EQ(plays(test::kMenuClick), 1);
    t.run(0.9);
    EXPECT_FALSE(menu->nextPanel->activeSelf());
    EXPECT_GT(menu->loadingbar->value(), 0.0f);
    t.run(0.2);
    EXPECT_TRUE(menu->nextPanel->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(menu->loading->activeSelf());
    EXPECT_EQ(menu->loadingPercentageText->text(), " 100 %");

    // The bar is not emptied for the next switch.
    panel->setActive(true);
    menu->DoLoadingAnimation(menu->exitDialogue);
    EXPECT_EQ(menu->loadingbar->value(), 100.0f);
}

}  // namespace
}  // namespace busway
