#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace busway {

class Engine;
class SceneObject;

// What the autoplay's player does with the screen: tap a widget (the reason when it never takes
// the press, else empty) and wait up to some simulated seconds for something to show.
struct ScreenHands {
    std::function<std::string(const Ref<SceneObject>&, const std::string&)> tap;
    std::function<bool(const std::function<bool()>&, double)> waitFor;
};

// The road from the main menu to a level as a new player takes it: play (closing the
// interstitial), the garage (buying the next bus once the cash covers it, and driving the newest
// bus owned), then the level's button on the level selection.
class MenuRoad {
  public:
    MenuRoad(Engine& engine, ScreenHands hands) : engine_(engine), hands_(std::move(hands)) {}

    // Whether the loaded main menu has the menus (a fixture's may be a title screen only).
    bool available() const;
    // Empty once the level's scene is loading, else what went wrong.
    std::string startLevel(int number);
    // Whether the cash now covers the first bus not owned, at the garage's prices as last seen
    // there (false before the first visit).
    bool busWithinReach() const;
    // "bus 2 for 300", one per purchase, in order.
    const std::vector<std::string>& purchases() const { return purchases_; }

  private:
    std::string closeFullScreenAd();
    std::string chooseBus();

    Engine& engine_;
    ScreenHands hands_;
    std::vector<std::string> purchases_;
    std::vector<std::int32_t> prices_;
};

}  // namespace busway
