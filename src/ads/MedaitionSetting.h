#pragma once

#include <string>

namespace busway {

// The ad account: the app id and the unit ids of the simulated ad network, and the id of the
// developers' test device. Filled once, never changed; no instance is made.
class MedaitionSetting {
  public:
    MedaitionSetting() = delete;

    static const std::string appId;
    static const std::string bannerAdId;
    static const std::string interstitialAdId;
    static const std::string rewardedAdId;
    static const std::string testAdDeviceId;
};

}  // namespace busway
