/*
 * Builds the ad views from panels, buttons and labels under one canvas in the persistent scene.
 * Banners are kept by unit id in two maps that are filled and emptied together, and the screen
 * insets are recomputed from them after each change. At most one full-screen ad exists; its
 * countdown, progress bar and close caption are refs into that ad's tree. A press on an ad or its
 * close button only calls `actions_`, and taking the view down is left to the owner.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiLayout.h"

namespace busway::ads {
namespace {

using namespace uibuild;

const Color kBadge{0.95f, 0.75f, 0.1f, 1.0f};
const Color kDark{0.0f, 0.0f, 0.0f, 1.0f};
const Color kShade{0.03f, 0.05f, 0.09f, 0.97f};
const Color kCloseColour{0.25f, 0.28f, 0.34f, 1.0f};

// Gives the anchor as a fraction of the parent with y going up, so `TopLeft` is (0, 1) and
// `BottomRight` is (1, 0).
glm::vec2 cornerOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enum, such as a number cast to it; the ad is then
    // centred.
    return {0.5f, 0.5f};
}

Place placeOf(const AdUnit& unit) {
    const glm::vec2 size(unit.size.width, unit.size.height);
    if (unit.position) return cornered(size, cornerOf(*unit.position));
    // Without a position the ad hangs from the screen's top-left corner. The offset counts
    // downwards while UI y goes up, so (10, 20) becomes (10, -20).
    return {glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f),
            glm::vec2(unit.offset.x, -unit.offset.y), size};
}

// A banner strip, not a medium rectangle.
bool isStrip(const AdUnit& unit) {
    // Of the two named sizes, height 50 is a strip and height 250 is not.
    return unit.size.height < 100;
}

// The small "Ad" mark every ad carries, at the top-left of `parent`.
void badge(SceneObject& parent, float height) {
    // Everything scales with `height`: 18 gives a mark 25.2 wide with text of size 12, the
    // fraction being cut off.
    SceneObject& mark =
        panel(parent, "AdBadge", cornered({height * 1.4f, height}, {0.0f, 1.0f}, 4.0f), kBadge);
    label(mark, "Label", filling(), "Ad", static_cast<int>(height * 0.7f), TextAlignment::Center,
          kDark);
}

}  // namespace

// The insets are kept outside this object, so without the reset the safe areas would go on leaving
// room for its banners.
AdOverlay::~AdOverlay() {
    setScreenInsets(0.0f, 0.0f);
}

SceneObject& AdOverlay::root() {
    // Made on first use, so there is no canvas before the first ad.
    if (!root_) {
        Engine& engine = Engine::current();
        root_ = &canvas(engine.persistentScene(), kRootName, kSortOrder);
    }
    return *root_;
}

void AdOverlay::showBanner(const AdUnit& unit, const AdCreative& creative) {
    // A view that already exists is only switched on again: it keeps the creative it was built
    // with, and the one passed in is not used.
    if (auto it = banners_.find(unit.id); it != banners_.end() && it->second) {
        it->second->setActive(true);
        updateScreenInsets();
        return;
    }
    const bool strip = isStrip(unit);
    const std::string name = strip ? "Banner" : "MediumRectangle";
    // The click handler copies the id instead of holding on to `unit`, whose lifetime the view
    // does not control.
    const int id = unit.id;
    SceneObject& view = button(root(), name, placeOf(unit), "", creative.colour,
                               [this, id] { actions_.click(id); });
    if (strip) {
        // Right of the "Ad" mark.
        label(view, "Headline",
              {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(14.0f, 0.0f),
               glm::vec2(-36.0f, -8.0f)},
              creative.headline, 16);
        badge(view, 18.0f);
    } else {
        label(view, "Headline",
              {glm::vec2(0.0f, 0.5f), glm::vec2(1.0f, 0.88f), glm::vec2(0.5f), glm::vec2(0.0f),
               glm::vec2(-24.0f, 0.0f)},
              creative.headline, 26);
        label(view, "Body",
              {glm::vec2(0.0f), glm::vec2(1.0f, 0.5f), glm::vec2(0.5f), glm::vec2(0.0f),
               glm::vec2(-24.0f, -16.0f)},
              creative.body, 18);
        badge(view, 24.0f);
    }
    banners_[unit.id] = &view;
    bannerUnits_[unit.id] = unit;
    updateScreenInsets();
}

void AdOverlay::removeBanner(const AdUnit& unit) {
    auto it = banners_.find(unit.id);
    if (it == banners_.end()) return;
    // A ref that is already empty leaves nothing to destroy, but both map entries still go, so the
    // insets stop counting the banner.
    if (it->second) Engine::current().destroy(*it->second);
    banners_.erase(it);
    bannerUnits_.erase(unit.id);
    updateScreenInsets();
}

// The tallest strip at each edge counts, not the sum: two strips of height 50 at `Top` and
// `TopLeft` give a top inset of 50. Strips placed by offset hold no edge, and with no strips left
// both insets return to 0.
void AdOverlay::updateScreenInsets() {
    float top = 0.0f, bottom = 0.0f;
    for (const auto& [id, unit] : bannerUnits_) {
        if (!unit.position || !isStrip(unit)) continue;  // a rectangle holds no edge
        const float height = static_cast<float>(unit.size.height);
        switch (*unit.position) {
            case AdPosition::Top:
            case AdPosition::TopLeft:
            case AdPosition::TopRight:
                top = std::max(top, height);
                break;
            case AdPosition::Bottom:
            case AdPosition::BottomLeft:
            case AdPosition::BottomRight:
                bottom = std::max(bottom, height);
                break;
            case AdPosition::Center:
                break;
        }
    }
    setScreenInsets(top, bottom);
}

void AdOverlay::showFullScreen(const AdUnit& unit, const AdCreative& creative) {
    // An earlier full-screen ad is destroyed first, which also clears the refs into it.
    removeFullScreen();
    const bool rewarded = unit.format == AdFormat::Rewarded;
    const int id = unit.id;
    SceneObject& screen = panel(root(), rewarded ? "Rewarded" : "Interstitial", filling(), kShade);
    SceneObject& card = button(screen, "Content", centred({880.0f, 460.0f}, {0.0f, 10.0f}), "",
                               creative.colour, [this, id] { actions_.click(id); });
    label(card, "Headline",
          {glm::vec2(0.0f, 0.6f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
           glm::vec2(-80.0f, -20.0f)},
          creative.headline, 54);
    label(card, "Body",
          {glm::vec2(0.0f, 0.2f), glm::vec2(1.0f, 0.6f), glm::vec2(0.5f), glm::vec2(0.0f),
           glm::vec2(-80.0f, 0.0f)},
          creative.body, 30);
    badge(card, 34.0f);
    SceneObject& close =
        button(screen, "Close", cornered({200.0f, 64.0f}, {1.0f, 1.0f}, 24.0f),
               rewarded ? "Skip" : "Close", kCloseColour, [this] { actions_.close(); });
    fullScreen_ = &screen;
    // An interstitial leaves these two empty, and `showCountdown` then skips them.
    countdown_ = {};
    progress_ = {};
    // Relies on `button` naming its caption child "Label".
    closeCaption_ = &close.transform().findChild("Label")->object();
    if (rewarded) {
        countdown_ = &label(card, "Countdown",
                            {glm::vec2(0.0f), glm::vec2(1.0f, 0.2f), glm::vec2(0.5f),
                             glm::vec2(0.0f, 8.0f), glm::vec2(-80.0f, 0.0f)},
                            "", 32);
        progress_ = &panel(screen, "Progress",
                           {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.5f, 0.0f),
                            glm::vec2(0.0f), glm::vec2(0.0f, 12.0f)},
                           kBadge);
        Image* bar = progress_->get<Image>();
        bar->setFillMethod(FillMethod::Horizontal);
        bar->setFillAmount(0.0f);
        // The bar is display only and must not catch presses meant for what lies beneath it.
        bar->setRaycastTarget(false);
    }
}

void AdOverlay::showCountdown(int secondsLeft, float played) {
    if (countdown_) {
        countdown_->get<Text>()->setText(
            secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s" : "Reward earned!");
    }
    if (progress_) progress_->get<Image>()->setFillAmount(played);
    // The button closes the ad all along; only its caption changes, from "Skip" to "Close", once
    // the video has played out.
    if (closeCaption_ && secondsLeft <= 0) closeCaption_->get<Text>()->setText("Close");
}

void AdOverlay::removeFullScreen() {
    if (fullScreen_) Engine::current().destroy(*fullScreen_);
    // These refs point into the tree just destroyed, so all of them are cleared together.
    fullScreen_ = {};
    countdown_ = {};
    progress_ = {};
    closeCaption_ = {};
}

}  // namespace busway::ads
