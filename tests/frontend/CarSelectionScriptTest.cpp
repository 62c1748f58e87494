/*
 * Tests the garage, where the player browses buses, buys them with cash or unlocks them by
 * watching ads, and goes on to level selection. The fixture wires a CarSelectionScript to plain
 * scene objects while its panel is inactive; open() then activates it and runs a frame. The tests
 * press the garage's buttons by calling its methods or raise the ad manager's reward event, then
 * read the stored values, the active objects and the texts. Statics and stored keys outlast a
 * showing, so the tests reset what they depend on.
 */
#include "frontend/CarSelectionScript.h"

#include <gtest/gtest.h>

#include "ads/AdsPluginScript.h"
#include "frontend/CarInfo.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

// The garage panel with four buses priced 0, 300, 900 and 1500, the main menu and level
// selection panels it switches to, and an ad manager whose reward event it listens to.
class GarageTest : public test::MenuTest {
  protected:
    GarageTest() {
        // The static pointer outlives a single test, so it is cleared before this test's own ad
        // manager is made.
        AdsPluginScript::instance = nullptr;
        ads = &object("Ads").addComponent<AdsPluginScript>();
        panel = &object("Garage", false);
        auto& g = panel->addComponent<CarSelectionScript>();
        garage = &g;
        g.mainMenu = &object("MainMenu", false);
        g.levelSelection = &object("Levels", false);
        g.loadingPanel = &object("Loading", false);
        // The order here gives the indices used for parts below. None of these objects is made a
        // child of the garage panel, so hiding the panel does not by itself hide them.
        for (const char* name : {"Price", "Locked", "CashDialog", "UnlockDialog", "Buy", "Left",
                                 "Right", "Videos", "AdsDialog"})
            parts.push_back(&object(name));
        g.price = parts[0];
        g.lockedImage = parts[1];
        g.insufficientCashPanel = parts[2];
        g.unlockPanel = parts[3];
        g.buyButton = parts[4];
        g.leftArrow = parts[5];
        g.rightArrow = parts[6];
        g.unlockCarOnAds = parts[7];
        g.showAdsDialogue = parts[8];
        g.insufficientCashPanel->setActive(false);
        g.unlockPanel->setActive(false);
        g.showAdsDialogue->setActive(false);
        for (int i = 0; i < 4; ++i) {
            SceneObject& bus = object("Bus" + std::to_string(i + 1));
            auto& info = bus.addComponent<CarInfo>();
            // Each figure changes from bus to bus, so a bar left on the wrong bus shows up: the
            // first has 80, 80, 70 and 75, the second 85, 72, 65 and 65.
            info.speed = 80.0f + 5.0f * i;
            info.acceleration = 80.0f - 8.0f * i;
            info.brakes = 70.0f - 5.0f * i;
            info.grip = 75.0f - 10.0f * i;
            g.Cars.push_back(&bus);
        }
        // Prices go by the same index as Cars, so the two lists must keep the same length and
        // order.
        g.prices = {0, 300, 900, 1500};
        g.loadingBar = &slider("LoadingBar");
        g.speedBar = &slider("Speed", 120.0f);
        g.accelerationBar = &slider("Acceleration");
        g.brakesBar = &slider("Braking");
        g.gripBar = &slider("Handling");
        g.timeToLoad = 1.0f;
        g.loadingPercentageText = &text("Percent");
        g.Earning = &text("Earning");
        g.Cash = &text("Cash");
        g.unlockCaronAdsText = &text("Progress");
        CarSelectionScript::vehicleIndex = 0;
    }

    // The frame has already moved the stat bars off zero when this returns, but they need about
    // half a second more to arrive.
    void open() {
        panel->setActive(true);
        t.frame();
    }
    bool shows(const Ref<SceneObject>& o) const { return o->activeInHierarchy(); }
    // Takes an index from 0, as vehicleIndex does, whereas the SelectedVehicle key counts from 1:
    // index 3 is stored there as 4.
    bool owned(int bus) { return t.store().getInt(keys::car(bus)) == 1; }
    // Returns the index of the one active bus, -1 if none is active and -2 if several are. With
    // buses 0 and 2 active, shown goes from 0 to -2 and stays there.
    int shownBus() const {
        int shown = -1;
        for (std::size_t i = 0; i < garage->Cars.size(); ++i)
            if (garage->Cars[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }

    AdsPluginScript* ads = nullptr;
    SceneObject* panel = nullptr;
    CarSelectionScript* garage = nullptr;
    std::vector<Ref<SceneObject>> parts;
};

TEST_F(GarageTest, AFirstVisitOwnsAndShowsBusOneWithNothingToBuy) {
    // A choice left over from before must not survive opening, which puts the key back to 1.
    t.store().setInt(keys::SelectedVehicle, 3);
    open();
    CarSelectionScript& g = *garage;
    EXPECT_EQ(t.store().getInt(keys::SelectedVehicle), 1);
    EXPECT_TRUE(owned(0));
    EXPECT_EQ(shownBus(), 0);
    EXPECT_FALSE(shows(g.leftArrow));
    EXPECT_FALSE(shows(g.lockedImage));
    EXPECT_FALSE(shows(g.price));
    EXPECT_FALSE(shows(g.buyButton));
    EXPECT_FALSE(shows(g.unlockCarOnAds)) << "there is no bus before the first";
    EXPECT_EQ(g.unlockCaronAdsText->text(), "0 / 3");
    EXPECT_EQ(g.Earning->text(), "0$");

    // The bars head for bus 1's figures in whole steps over half a second.
    const float halfway = g.speedBar->value();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 80.0f);
    t.run(0.5);
    EXPECT_EQ(g.speedBar->value(), 80.0f);
    EXPECT_EQ(g.accelerationBar->value(), 80.0f);
    EXPECT_EQ(g.brakesBar->value(), 70.0f);
    EXPECT_EQ(g.gripBar->value(), 75.0f);
}

TEST_F(GarageTest, BrowsingShowsEachBusLockAndPriceAndStopsAtTheEnds) {
    open();
    CarSelectionScript& g = *garage;
    g.RightButtonFun();
    EXPECT_EQ(shownBus(), 1);
    EXPECT_TRUE(shows(g.lockedImage));
    EXPECT_TRUE(shows(g.price));
    EXPECT_TRUE(shows(g.buyButton));
    EXPECT_TRUE(shows(g.unlockCarOnAds)) << "the bus after an owned one";
    EXPECT_TRUE(shows(g.leftArrow));
    // The spacing of the label depends on the direction browsed, so the exact text is compared: a
    // step right writes a blank on both sides of the sign, a step left writes none.
    EXPECT_EQ(g.Cash->text(), "300 $ ");
    EXPECT_EQ(plays(test::kMenuBrowse), 1);
    t.run(0.5);
    EXPECT_EQ(g.speedBar->value(), 85.0f);

    g.LeftButtonFun();
    EXPECT_EQ(shownBus(), 0);
    EXPECT_EQ(g.Cash->text(), "0$") << "no blanks after a step left";
    EXPECT_FALSE(shows(g.leftArrow));
    EXPECT_TRUE(shows(g.rightArrow));

    g.RightButtonFun();
    g.RightButtonFun();
    EXPECT_FALSE(shows(g.unlockCarOnAds)) << "bus 2 is not owned";
    EXPECT_TRUE(shows(g.rightArrow));
    g.RightButtonFun();
    EXPECT_FALSE(shows(g.rightArrow));
    // One press beyond the last bus: the index must neither wrap to 0 nor run past the end of
    // Cars.
    g.RightButtonFun();
    EXPECT_EQ(CarSelectionScript::vehicleIndex, 3) << "the last bus stays";
    EXPECT_EQ(shownBus(), 3);
    EXPECT_FALSE(shows(g.rightArrow));
    EXPECT_EQ(g.Cash->text(), "1500 $ ");
}

TEST_F(GarageTest, BuyingTakesExactlyThePriceAndNeverMore) {
    struct Case {
        int cash;
        bool bought;
        int left;
    };
    // The cases are cash equal to the price of 300, one short of it, and more than enough, where
    // 1000 - 300 leaves 700.
    for (const Case c : {Case{300, true, 0}, Case{299, false, 299}, Case{1000, true, 700}}) {
        SCOPED_TRACE(c.cash);
        // An earlier case may have bought this bus, so it is made unowned again.
        t.store().setInt(keys::car(1), 0);
        t.store().setInt(keys::TotalEarning, c.cash);
        // Hiding first makes open() a fresh showing that returns to index 0, so a single step
        // right lands on the bus priced 300.
        panel->setActive(false);
        open();
        garage->RightButtonFun();
        garage->BuyButton();
        EXPECT_EQ(owned(1), c.bought);
        EXPECT_EQ(t.store().getInt(keys::TotalEarning), c.left);
        EXPECT_EQ(shows(garage->buyButton), !c.bought);
        EXPECT_EQ(shows(garage->insufficientCashPanel), !c.bought);
        garage->OK();
        EXPECT_FALSE(shows(garage->insufficientCashPanel));
        t.run(0.5);
        EXPECT_EQ(garage->Earning->text(), std::to_string(c.left) + "$");
    }
    // A bus already owned is not sold again.
    garage->BuyButton();
    // The last case left this bus owned with 700 in the store. That would cover the price again,
    // yet the sum stays and the insufficient cash dialog is what appears.
    EXPECT_EQ(t.store().getInt(keys::TotalEarning), 700);
    EXPECT_TRUE(shows(garage->insufficientCashPanel));
}

TEST_F(GarageTest, ThreeRewardsWhileABusShowsUnlockIt) {
    for (const bool previousOwned : {true, false}) {
        SCOPED_TRACE(previousOwned);
        // The first pass unlocks the bus at index 2, so the second needs its ownership and its
        // reward count back at zero.
        for (const char* key : {"car1", "car2", "car2adsShown"})
            t.store().setInt(key, 0);
        t.store().setInt(keys::car(1), previousOwned ? 1 : 0);
        panel->setActive(false);
        open();
        garage->RightButtonFun();
        garage->RightButtonFun();
        EXPECT_EQ(shows(garage->unlockCarOnAds), previousOwned);
        for (int reward = 1; reward <= 3; ++reward) {
            // Looking before each reward shows that the third one unlocks the bus and no earlier
            // one does.
            EXPECT_FALSE(owned(2));
            ads->onRewardedAdComplete.raise();
            EXPECT_EQ(t.store().getInt(keys::carAdsShown(2)), reward);
        }
        EXPECT_TRUE(owned(2)) << "a reward counts for the bus on show, offered or not";
        EXPECT_FALSE(shows(garage->unlockCarOnAds));
        EXPECT_FALSE(shows(garage->lockedImage));
        EXPECT_EQ(garage->unlockCaronAdsText->text(), "3 / 3");
    }
}

TEST_F(GarageTest, RewardsCountOnlyWhileTheGarageIsShown) {
    open();
    garage->RightButtonFun();
    ads->onRewardedAdComplete.raise();
    panel->setActive(false);
    EXPECT_EQ(ads->onRewardedAdComplete.listenerCount(), 0u);
    // This reward comes while the panel is hidden, so the count must stay at 1 from the reward
    // before it.
    ads->onRewardedAdComplete.raise();
    EXPECT_EQ(t.store().getInt(keys::carAdsShown(1)), 1);
    open();
    EXPECT_EQ(ads->onRewardedAdComplete.listenerCount(), 1u) << "one listener per showing";
}

TEST_F(GarageTest, NextDrivesAnOwnedBusAndAsksToBuyAnyOther) {
    // Only the last bus is owned beforehand, so the test can try Next on an unowned bus first and
    // on an owned one later.
    t.store().setInt(keys::car(3), 1);
    open();
    garage->RightButtonFun();
    garage->Next();
    EXPECT_TRUE(shows(garage->unlockPanel));
    // Asking to buy leaves the stored choice as opening set it.
    EXPECT_EQ(t.store().getInt(keys::SelectedVehicle), 1);
    garage->NO();
    EXPECT_FALSE(shows(garage->unlockPanel));

    // Two more steps go from index 1 to index 3, the owned bus.
    garage->RightButtonFun();
    garage->RightButtonFun();
    garage->Next();
    EXPECT_EQ(t.store().getInt(keys::SelectedVehicle), 4);
    EXPECT_EQ(shownBus(), -1) << "every model hidden";
    EXPECT_TRUE(shows(garage->loadingPanel));
    EXPECT_EQ(garage->loadingBar->value(), 0.0f) << "the garage's switch starts empty";
    // timeToLoad is 1 second, so the switch must still be pending at 0.9 and done by 1.1.
    t.run(0.9);
    EXPECT_FALSE(shows(garage->levelSelection));
    t.run(0.2);
    EXPECT_TRUE(shows(garage->levelSelection));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(shows(garage->loadingPanel));
    EXPECT_EQ(garage->loadingPercentageText->text(), " 100 %");

    // Reopening starts again on bus 1, with the stored choice back at 1 until Next.
    open();
    EXPECT_EQ(t.store().getInt(keys::SelectedVehicle), 1);
    EXPECT_EQ(shownBus(), 0);
}

}  // namespace
}  // namespace busway
