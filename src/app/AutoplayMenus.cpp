/*
 * Walks the player's menus by tapping real widgets and waiting for the next screen, so a level is
 * reached through the same buttons a player presses. Starting a level runs in a fixed order: main
 * menu, Play, garage, level button, with a full-screen ad closed before and after Play. Each step
 * hands back an empty string on success or a reason, and the first reason ends the walk. The
 * garage visit also stores the prices that the later check for an affordable bus reads.
 */
#include "app/AutoplayMenus.h"

#include "frontend/CarSelectionScript.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuScript.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"

namespace busway {

namespace {

// Simulated seconds a menu may take to show what the player waits for (panel switches, ads).
constexpr double kMenuWait = 10.0;

// A null reference counts as not showing, the same as an object switched off by itself or by a
// parent.
bool menuShows(const Ref<SceneObject>& object) {
    return object && object->activeInHierarchy();
}

// The first bus not owned, or -1 when every one is.
int firstBusNotOwned(const SettingsStore& store, std::size_t buses) {
    for (std::size_t i = 0; i < buses; ++i)
        if (store.getInt(keys::car(static_cast<int>(i))) != 1) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool MenuRoad::available() const {
    return engine_.findOfType<MainMenuScript>() != nullptr;
}

bool MenuRoad::busWithinReach() const {
    const SettingsStore& store = engine_.store();
    // With no prices stored yet the search covers zero buses and gives -1, so the answer is false
    // and the price list is not indexed.
    const int bus = firstBusNotOwned(store, prices_.size());
    return bus >= 0 && store.getInt(keys::TotalEarning) >= prices_[static_cast<std::size_t>(bus)];
}

std::string MenuRoad::startLevel(int number) {
    Ref<MainMenuScript> menu;
    // The condition also stores what it finds, so the menu used below is the very one that ended
    // the wait.
    if (!hands_.waitFor([&] { return (menu = engine_.findOfType<MainMenuScript>()) != nullptr; },
                        kMenuWait))
        return "the main menu did not show";
    // The level's main-menu button shows an interstitial on the way.
    if (std::string problem = closeFullScreenAd(); !problem.empty()) return problem;
    Ref<SceneObject> play = engine_.findPath(pathOf(menu->object()) + "/Play");
    if (std::string problem = hands_.tap(play, "Play"); !problem.empty()) return problem;
    if (std::string problem = closeFullScreenAd(); !problem.empty()) return problem;

    if (std::string problem = chooseBus(); !problem.empty()) return problem;

    Ref<LevelSelection> levels;
    if (!hands_.waitFor([&] { return (levels = engine_.findOfType<LevelSelection>()) != nullptr; },
                        kMenuWait))
        return "the level selection did not show";
    // Level numbers start at 1 and the button list at 0. Testing for less than 1 first keeps zero
    // and negatives out of the unsigned cast and the subtraction below.
    if (number < 1 || static_cast<std::size_t>(number) > levels->levelButton.size())
        return "the level selection has no button for level " + std::to_string(number);
    const Ref<Button>& button = levels->levelButton[static_cast<std::size_t>(number) - 1];
    return hands_.tap(&button->object(), "level " + std::to_string(number));
}

std::string MenuRoad::closeFullScreenAd() {
    // No ad system or no ad on screen is a success, so this can be called wherever an ad might
    // appear.
    const auto* sdk = engine_.findSystem<ads::AdsSystem>();
    if (!sdk || !sdk->fullScreenAd()) return "";
    const std::string close = std::string(ads::AdOverlay::kRootName) + "/Interstitial/Close";
    return hands_.tap(engine_.findPath(close), "the interstitial's Close");
}

std::string MenuRoad::chooseBus() {
    Ref<CarSelectionScript> garage;
    if (!hands_.waitFor(
            [&] { return (garage = engine_.findOfType<CarSelectionScript>()) != nullptr; },
            kMenuWait))
        return "the garage did not show";
    SettingsStore& store = engine_.store();
    prices_ = garage->prices;
    const int buses = static_cast<int>(garage->Cars.size());
    // The first bus not owned when the cash covers it, else the newest one owned.
    int target = 0;
    // The scan stops at the first bus not owned. With bus 1 owned, bus 2 priced 300 and 350 in
    // cash, the target is index 1; with 200 in cash it stays at index 0.
    for (int i = 0; i < buses; ++i) {
        if (store.getInt(keys::car(i)) == 1) {
            target = i;
            continue;
        }
        if (store.getInt(keys::TotalEarning) >= garage->prices[static_cast<std::size_t>(i)])
            target = i;
        break;
    }
    // One tap per index, which counts on the garage opening at the first bus.
    for (int i = 0; i < target; ++i)
        if (std::string problem = hands_.tap(garage->rightArrow, "the garage's >");
            !problem.empty())
            return problem;
    if (store.getInt(keys::car(target)) != 1) {
        if (std::string problem = hands_.tap(garage->buyButton, "Buy"); !problem.empty())
            return problem;
        // An accepted tap only proves the button took the press; the store tells whether the bus
        // was bought.
        if (store.getInt(keys::car(target)) != 1)
            return "Buy did not buy bus " + std::to_string(target + 1);
        purchases_.push_back("bus " + std::to_string(target + 1) + " for " +
                             std::to_string(garage->prices[static_cast<std::size_t>(target)]));
    }
    Ref<SceneObject> next = engine_.findPath(pathOf(garage->object()) + "/Offer/Next");
    if (std::string problem = hands_.tap(next, "Drive"); !problem.empty()) return problem;
    if (!hands_.waitFor([&] { return !menuShows(&garage->object()); }, kMenuWait))
        return "the garage stayed after Drive";
    return "";
}

}  // namespace busway
