#pragma once

#include "platform/core/Script.h"

namespace busway {

// The splash scene: asks the ad manager for the first interstitial and rewarded video, shows
// itself for 1.5 s of game time whatever the ads are doing, then loads "MainMenu".
class Splash : public Script {
    BUSWAY_COMPONENT(Splash)

  public:
    static void describe(Describe<Splash>& d);

    static constexpr double kSeconds = 1.5;

    void onStart() override;

  private:
    Sequence splash();
};

}  // namespace busway
