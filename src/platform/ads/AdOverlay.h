#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdUnit.h"
#include "platform/core/FieldCodecs.h"
#include "platform/core/Ref.h"

namespace busway {
class SceneObject;
}

namespace busway::ads {

// What an ad shows: the app's own content, labelled as an ad. Nothing is fetched.
struct AdCreative {
    std::string headline;
    std::string body;
    Color colour{0.15f, 0.35f, 0.6f, 1.0f};
};

// What the player sees of the ads: banner strips and rectangles at their places, and the
// full-screen interstitial and rewarded video with their close buttons, on a canvas kept across
// scene loads ("AdsOverlay") above the game's own.
class AdOverlay {
  public:
    static constexpr int kSortOrder = 1000;
    static constexpr const char* kRootName = "AdsOverlay";

    struct Actions {
        std::function<void(int unitId)> click;  // the ad itself was pressed
        std::function<void()> close;            // the full-screen ad's close button
    };
    explicit AdOverlay(Actions actions) : actions_(std::move(actions)) {}
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void showBanner(const AdUnit& unit, const AdCreative& creative);
    void removeBanner(const AdUnit& unit);
    void showFullScreen(const AdUnit& unit, const AdCreative& creative);
    // The rewarded video's countdown: whole seconds left, or 0 once it has played to its end.
    void showCountdown(int secondsLeft, float played);
    void removeFullScreen();

  private:
    SceneObject& root();
    // The safe areas keep clear of the strips the banners on show hold at the top and bottom.
    void updateScreenInsets();

    Actions actions_;
    Ref<SceneObject> root_;
    std::map<int, Ref<SceneObject>> banners_;
    std::map<int, AdUnit> bannerUnits_;
    Ref<SceneObject> fullScreen_;
    Ref<SceneObject> countdown_;
    Ref<SceneObject> progress_;
    Ref<SceneObject> closeCaption_;
};

}  // namespace busway::ads
