/*
 * Runs the garage panel. The static vehicleIndex picks the entry of Cars and prices on show, while
 * the settings store holds ownership, cash and reward counts; CheckLocks and SpecsChecker redraw
 * the panel from these. The arrows move the index and finish in showBus. Next on a bus not yet
 * owned opens the unlock panel, where Yes buys through BuyButton. Rewards arrive by an event
 * subscribed to in onEnable and dropped in onDisable, and Next and Back both leave through
 * switchTo.
 */
#include "frontend/CarSelectionScript.h"

#include "frontend/CarInfo.h"
#include "frontend/PanelSwitch.h"
#include "platform/anim/UiTweens.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/AudioScript.h"
#include "state/StoreKeys.h"

namespace busway {

namespace {

SettingsStore& garageStore() {
    return Engine::current().store();
}

// Any nonzero value counts as owned here, while Next asks for exactly 1. The two agree as long as
// ownership is written as 1, as this class does.
bool busOwned(int busIndex) {
    return garageStore().getInt(keys::car(busIndex)) != 0;
}

}  // namespace

void CarSelectionScript::describe(Describe<CarSelectionScript>& d) {
    d.field("mainMenu", &CarSelectionScript::mainMenu);
    d.field("levelSelection", &CarSelectionScript::levelSelection);
    d.field("loadingPanel", &CarSelectionScript::loadingPanel);
    d.field("price", &CarSelectionScript::price);
    d.field("lockedImage", &CarSelectionScript::lockedImage);
    d.field("insufficientCashPanel", &CarSelectionScript::insufficientCashPanel);
    d.field("unlockPanel", &CarSelectionScript::unlockPanel);
    d.field("buyButton", &CarSelectionScript::buyButton);
    d.field("leftArrow", &CarSelectionScript::leftArrow);
    d.field("rightArrow", &CarSelectionScript::rightArrow);
    d.field("unlockCarOnAds", &CarSelectionScript::unlockCarOnAds);
    d.field("showAdsDialogue", &CarSelectionScript::showAdsDialogue);
    d.field("Cars", &CarSelectionScript::Cars);
    d.field("prices", &CarSelectionScript::prices);
    d.field("loadingBar", &CarSelectionScript::loadingBar);
    d.field("speedBar", &CarSelectionScript::speedBar);
    d.field("accelerationBar", &CarSelectionScript::accelerationBar);
    d.field("brakesBar", &CarSelectionScript::brakesBar);
    d.field("gripBar", &CarSelectionScript::gripBar);
    d.field("timeToLoad", &CarSelectionScript::timeToLoad);
    d.field("loadingPercentageText", &CarSelectionScript::loadingPercentageText);
    d.field("Earning", &CarSelectionScript::Earning);
    d.field("Cash", &CarSelectionScript::Cash);
    d.field("unlockCaronAdsText", &CarSelectionScript::unlockCaronAdsText);

    d.method("LeftButtonFun", &CarSelectionScript::LeftButtonFun);
    d.method("RightButtonFun", &CarSelectionScript::RightButtonFun);
    d.method("BuyButton", &CarSelectionScript::BuyButton);
    d.method("Yes", &CarSelectionScript::Yes);
    d.method("NO", &CarSelectionScript::NO);
    d.method("OK", &CarSelectionScript::OK);
    d.method("Next", &CarSelectionScript::Next);
    d.method("Back", &CarSelectionScript::Back);
    d.method("ShowAdsDialogueButton", &CarSelectionScript::ShowAdsDialogueButton);
    d.method("ShowRewardedAd", &CarSelectionScript::ShowRewardedAd);
    d.method("OpenURL", &CarSelectionScript::OpenURL);
    d.method("DoLoadingAnimation", &CarSelectionScript::DoLoadingAnimation);
    d.method("CheckLocks", &CarSelectionScript::CheckLocks);
    d.method("SpecsChecker", &CarSelectionScript::SpecsChecker);
    d.method("Deactivateall", &CarSelectionScript::Deactivateall);
    d.method("UnlockCaronRewardedAdComplete", &CarSelectionScript::UnlockCaronRewardedAdComplete);
}

void CarSelectionScript::onCreate() {
    // Draws the locks for whatever bus the shared index holds; onEnable draws them again once it
    // has reset the index to 0.
    CheckLocks();
}

void CarSelectionScript::onEnable() {
    // The stored number is 1-based and vehicleIndex is 0-based, so 1 means bus 0.
    garageStore().setInt(keys::SelectedVehicle, 1);
    leftArrow->setActive(false);
    Deactivateall();
    vehicleIndex = 0;
    SpecsChecker();
    Cars[0]->setActive(true);
    // Must come before CheckLocks, which reads ownership from the store and would otherwise draw
    // bus 0 as locked on a fresh store.
    garageStore().setInt(keys::car(0), 1);
    CheckLocks();
    // A garage shown without the start-up scene (a menu launched on its own) has no videos.
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        // Remembered so that onDisable removes the listener from the same object that issued its
        // id.
        listenedTo_ = ads;
        // The callback holds a reference and tests it, so a reward that arrives after this script
        // is gone does nothing.
        listener_ = ads->onRewardedAdComplete.addListener([self = Ref<CarSelectionScript>(this)] {
            if (self) self->UnlockCaronRewardedAdComplete();
        });
    }
}

void CarSelectionScript::onDisable() {
    if (listenedTo_) listenedTo_->onRewardedAdComplete.removeListener(listener_);
    // Cleared so that a disable without a new subscription does not remove the same listener
    // twice.
    listenedTo_ = nullptr;
}

void CarSelectionScript::onFrame() {
    // Read from the store every frame, so a balance changed anywhere reaches the label without a
    // notification.
    Earning->setText(std::to_string(garageStore().getInt(keys::TotalEarning)) + "$");
}

void CarSelectionScript::CheckLocks() {
    const int i = vehicleIndex;
    lockedImage->setActive(false);
    // With buses 0 and 1 owned, bus 2 offers the videos and bus 3 does not, since the bus before
    // it is still locked.
    unlockCarOnAds->setActive(busOwned(i - 1) && !busOwned(i));
    // The count is kept per bus, so two videos watched for this one read "2 / 3" whatever the
    // others have.
    unlockCaronAdsText->setText(std::to_string(garageStore().getInt(keys::carAdsShown(i))) + " / " +
                                std::to_string(kRewardsToUnlock));
    const bool locked = !busOwned(i);
    price->setActive(locked);
    lockedImage->setActive(locked);
    buyButton->setActive(locked);
}

// Needs vehicleIndex within Cars and a CarInfo on that model, as the result of the lookup is
// dereferenced directly. The bars slide to the new figures over kBarSeconds.
void CarSelectionScript::SpecsChecker() {
    const CarInfo& info = *Cars[static_cast<std::size_t>(vehicleIndex)]->get<CarInfo>();
    tweenSliderValue(*gripBar, info.grip, kBarSeconds);
    tweenSliderValue(*speedBar, info.speed, kBarSeconds);
    tweenSliderValue(*accelerationBar, info.acceleration, kBarSeconds);
    tweenSliderValue(*brakesBar, info.brakes, kBarSeconds);
}

// Leaves no model on show, so a caller either activates one afterwards or is leaving the garage,
// as Next does. vehicleIndex must already be valid, because SpecsChecker reads it inside the loop.
void CarSelectionScript::Deactivateall() {
    for (const Ref<SceneObject>& car : Cars) {
        car->setActive(false);
        SpecsChecker();
    }
}

// The common end of both arrows. Call it after Deactivateall and after the index has moved, or two
// models could show at once.
void CarSelectionScript::showBus() {
    Cars[static_cast<std::size_t>(vehicleIndex)]->setActive(true);
    SpecsChecker();
    CheckLocks();
}

void CarSelectionScript::LeftButtonFun() {
    Deactivateall();
    AudioScript::instance->PlaySettingsClickSound();
    // Stops at bus 0. From index 1 the step gives 0, which hides the left arrow below and leaves
    // the right one on.
    if (vehicleIndex > 0) --vehicleIndex;
    showBus();
    Cash->setText(std::to_string(prices[static_cast<std::size_t>(vehicleIndex)]) + "$");
    rightArrow->setActive(true);
    leftArrow->setActive(vehicleIndex != 0);
}

void CarSelectionScript::RightButtonFun() {
    // With four buses last is 3: a step from 2 reaches 3 and hides the right arrow, and a further
    // call stays at 3. prices needs an entry for each bus, since it is read with the same index.
    const int last = static_cast<int>(Cars.size()) - 1;
    Deactivateall();
    AudioScript::instance->PlaySettingsClickSound();
    if (vehicleIndex < last) ++vehicleIndex;
    showBus();
    Cash->setText(std::to_string(prices[static_cast<std::size_t>(vehicleIndex)]) + " $ ");
    rightArrow->setActive(vehicleIndex != last);
    leftArrow->setActive(true);
}

void CarSelectionScript::BuyButton() {
    const int i = vehicleIndex;
    const std::int32_t cost = prices[static_cast<std::size_t>(i)];
    AudioScript::instance->PlayClickSound();
    SettingsStore& store = garageStore();
    const std::int32_t balance = store.getInt(keys::TotalEarning);
    // Cash equal to the price is enough and leaves 0. A balance of 5000 and a price of 3500 store
    // 1500 and mark the bus as owned.
    if (!busOwned(i) && balance >= cost) {
        store.setInt(keys::TotalEarning, balance - cost);
        store.setInt(keys::car(i), 1);
        const std::string left = std::to_string(balance - cost);
        Earning->setText(left + "$");
        Earning->setRichText(true);
        tweenText(*Earning, " " + left + " $ ", kBalanceRevealSeconds, true);
        buyButton->setActive(false);
        return;
    }
    insufficientCashPanel->setActive(true);
}

void CarSelectionScript::Yes() {
    BuyButton();
    AudioScript::instance->PlayClickSound();
    unlockPanel->setActive(false);
    // Comes after BuyButton so that it sees the new ownership. If the cash was short, the lock
    // stays and the insufficient-cash panel remains open until OK.
    CheckLocks();
}

void CarSelectionScript::NO() {
    AudioScript::instance->PlayClickSound();
    unlockPanel->setActive(false);
    CheckLocks();
}

void CarSelectionScript::OK() {
    AudioScript::instance->PlayClickSound();
    insufficientCashPanel->setActive(false);
}

void CarSelectionScript::Next() {
    AudioScript::instance->PlayClickSound();
    // A bus that is not owned keeps the player in the garage: the unlock panel opens, and neither
    // the stored selection nor the panel changes.
    if (garageStore().getInt(keys::car(vehicleIndex)) != 1) {
        unlockPanel->setActive(true);
        return;
    }
    // Converts to the 1-based stored form, so index 2 is saved as 3.
    garageStore().setInt(keys::SelectedVehicle, vehicleIndex + 1);
    Deactivateall();
    loadingPanel->setActive(true);
    switchTo(levelSelection);
}

void CarSelectionScript::Back() {
    AudioScript::instance->PlayClickSound();
    loadingPanel->setActive(true);
    switchTo(mainMenu);
}

void CarSelectionScript::ShowAdsDialogueButton() {
    showAdsDialogue->setActive(true);
}

void CarSelectionScript::ShowRewardedAd() {
    // The reward does not come back through this call but through the listener added in onEnable.
    // Without an ad manager the button does nothing.
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->ShowRewardedAd();
}

void CarSelectionScript::OpenURL(std::string url) {
    AudioScript::instance->PlayClickSound();
    Device::openUrl(url);
}

void CarSelectionScript::DoLoadingAnimation(Ref<SceneObject> panel) {
    switchTo(std::move(panel));
}

void CarSelectionScript::switchTo(Ref<SceneObject> panel) {
    startSequence(switchPanel({loadingBar, loadingPercentageText, loadingPanel, timeToLoad, true},
                              &object(), std::move(panel)));
}

// Credits the bus on show when the reward arrives, even if another was on show when the video
// began. A stored count of 2 becomes 3, reaches kRewardsToUnlock and makes the bus owned.
void CarSelectionScript::UnlockCaronRewardedAdComplete() {
    const int i = vehicleIndex;
    SettingsStore& store = garageStore();
    const std::int32_t watched = store.getInt(keys::carAdsShown(i)) + 1;
    store.setInt(keys::carAdsShown(i), watched);
    if (watched >= kRewardsToUnlock) {
        unlockCarOnAds->setActive(!busOwned(i));
        store.setInt(keys::car(i), 1);
    }
    // Has the last word on the video offer: once the bus is owned, it hides the offer that the
    // branch above may have left on.
    CheckLocks();
}

}  // namespace busway
