#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace busway::ads {

// How the simulated ad network behaves: whether loads fill, how long they take (real seconds),
// whether shows fail, and how long a rewarded video plays. Decisions are drawn from a generator
// seeded here, so a run repeats exactly.
struct AdsConfig {
    double fillRate = 1.0;  // share of loads that fill; the others fail with loadFailure
    std::string loadFailure = "No fill";
    double latency = 0.5;
    bool showFails = false;
    double rewardedSeconds = 5.0;
    std::string rewardType = "Reward";
    double rewardAmount = 1.0;
    std::uint64_t seed = 1;
};

// The command line's modes: "fill" (every load fills), "nofill" (every load fails for want of
// ads), "fail" (loads fail with a network error), "slow" (fills after 5 s). None for another word.
std::optional<AdsConfig> adsConfigForMode(const std::string& mode);

}  // namespace busway::ads
