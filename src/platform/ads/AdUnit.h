#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/ads/AdEvent.h"

namespace busway::ads {

// Sizes in screen pixels of the reference screen.
struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kBannerSize{320, 50};
inline constexpr AdSize kMediumRectangleSize{300, 250};

// The screen positions a banner view can take; the values are what scenes pass as numbers.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
inline constexpr int kAdPositionCount = 7;

enum class AdFormat { BannerView, Interstitial, Rewarded };
const char* formatName(AdFormat format);

// Idle -> Loading -> Loaded or Failed; a full-screen ad then Showing -> Shown (used up).
// Destroyed from anywhere, for good.
enum class AdState { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };

// One ad the SDK keeps: what the handles in scripts point at. Main thread only, apart from the
// reports, which the reporting thread raises while the main thread waits.
struct AdUnit {
    int id = 0;
    AdFormat format = AdFormat::BannerView;
    std::string unitId;
    AdSize size = kBannerSize;
    std::optional<AdPosition> position;  // none: at `offset`
    glm::ivec2 offset{0};                // top-left corner, pixels from the screen's top-left
    AdState state = AdState::Idle;
    bool hidden = false;  // a banner view hidden by its owner
    int loadGeneration = 0;
    double playEndsAt = 0.0;  // real time a rewarded video has played to its end
    bool rewardEarned = false;

    AdEvent<NoData> loaded;
    AdEvent<AdError> failedToLoad;
    AdEvent<NoData> opening;
    AdEvent<NoData> closed;
    AdEvent<NoData> leftApplication;
    AdEvent<AdError> failedToShow;
    AdEvent<Reward> earnedReward;
};

}  // namespace busway::ads
