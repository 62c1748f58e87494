/*
 * Defines the ad ids; each unit id is the app id, a slash and the placement's name, written out in
 * full.
 */
#include "ads/MedaitionSetting.h"

namespace busway {

const std::string MedaitionSetting::appId = "busway-app-0001";
const std::string MedaitionSetting::bannerAdId = "busway-app-0001/banner";
const std::string MedaitionSetting::interstitialAdId = "busway-app-0001/interstitial";
const std::string MedaitionSetting::rewardedAdId = "busway-app-0001/rewarded";
const std::string MedaitionSetting::testAdDeviceId = "BUSWAY-TEST-DEVICE-01";

}  // namespace busway
