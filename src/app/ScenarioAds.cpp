/*
 * Carries out one ad command of a scenario on the current ads system and returns an empty string
 * on success, or else a message pairing what was expected with what was on show.
 */
#include "app/ScenarioAds.h"

#include "platform/ads/AdsSystem.h"

namespace busway {

std::string playAdCommand(const scenario::Action& action) {
    ads::AdsSystem& sdk = ads::AdsSystem::current();
    const ads::AdUnit* onShow = sdk.fullScreenAd();
    std::string saw = "no ad on show";
    // Worded before the command acts, so a failure reports the screen as the command found it.
    if (onShow) {
        const std::string name = ads::formatName(onShow->format);
        saw = (name.find_first_of("aeiou") == 0 ? "an " : "a ") + name + " on show";
    }
    if (std::holds_alternative<scenario::AdClose>(action)) {
        if (!sdk.closeFullScreenAd()) return "expected a full-screen ad to close, saw " + saw;
    } else if (std::holds_alternative<scenario::AdReward>(action)) {
        if (!sdk.finishRewardedVideo()) return "expected a rewarded video on show, saw " + saw;
    } else if (const auto* fill = std::get_if<scenario::AdsFill>(&action)) {
        // All or nothing: `ads fill off` gives a rate of 0.0. The setting outlasts this command.
        sdk.config().fillRate = fill->on ? 1.0 : 0.0;
    } else if (const auto* latency = std::get_if<scenario::AdsLatency>(&action)) {
        sdk.config().latency = latency->seconds;
    } else {
        return "expected an ad command";
    }
    return "";
}

}  // namespace busway
