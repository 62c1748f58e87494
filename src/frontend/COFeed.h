#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Script.h"
#include "platform/ui/Image.h"

namespace busway {

// A feed panel built from the scene's own values: each time its object is enabled it copies
// the item template numItems times under `content`, a step of livefeedItemHeight apart, each
// with a picture of `photos` and the text "dummytext" + its index, and stretches `feedtemplate`
// behind them. Nothing is fetched.
//
// An enable shows one set: the items of the previous enable are removed first, so that showing
// the panel again does not stack a second set over the first.
class COFeed : public Script {
    BUSWAY_COMPONENT(COFeed)

  public:
    static void describe(Describe<COFeed>& d);

    Ref<SceneObject> content;
    // Copied for each item; it has the children "newsimage" (an Image) and "newstext" (a Text).
    // A template kept inactive in the scene gives active copies.
    Ref<SceneObject> livefeedItemTemplate;
    // The step between items in the content's units; negative lists them downwards.
    float livefeedItemHeight = 0.0f;
    std::vector<TextureRef> photos;
    Ref<Image> feedtemplate;
    std::int32_t numItems = 0;

    // Pictures cycle through the first ten photos (or all of them, when there are fewer).
    static constexpr std::size_t kPhotoCycle = 10;

    void onEnable() override;

    void AddFeedItem(int index);
    // The photo item `index` shows; none when there are no photos.
    const TextureRef* photoFor(int index) const;

  private:
    Sequence CreateItems();
    void removeItems();

    std::vector<Ref<SceneObject>> items_;
};

}  // namespace busway
