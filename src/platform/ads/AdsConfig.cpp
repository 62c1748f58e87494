/*
 * Turns a mode word into the default config with a few fields changed; whatever a mode does not
 * set keeps its default.
 */
#include "platform/ads/AdsConfig.h"

namespace busway::ads {

std::optional<AdsConfig> adsConfigForMode(const std::string& mode) {
    AdsConfig config;
    if (mode == "fill") return config;
    if (mode == "nofill") {
        config.fillRate = 0.0;
        return config;
    }
    if (mode == "fail") {
        config.fillRate = 0.0;
        config.loadFailure = "Network error";
        return config;
    }
    if (mode == "slow") {
        config.latency = 5.0;
        return config;
    }
    return std::nullopt;
}

}  // namespace busway::ads
