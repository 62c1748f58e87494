/*
 * Fills a feed panel with numbered copies of a template. Enabling starts CreateItems through the
 * name registered in describe; it sizes the backdrop, clears the previous set and calls
 * AddFeedItem for each index. items_ links the two halves: AddFeedItem records each copy there,
 * and removeItems destroys what it finds there.
 */
#include "frontend/COFeed.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace busway {
namespace {

// Gives null both for a missing child and for a child without the component, so callers test one
// pointer and skip that part of the item.
template <class T>
T* childComponent(SceneObject& item, std::string_view child) {
    Transform* found = item.transform().findChild(child);
    return found ? found->object().get<T>() : nullptr;
}

}  // namespace

void COFeed::describe(Describe<COFeed>& d) {
    d.field("content", &COFeed::content);
    d.field("livefeedItemTemplate", &COFeed::livefeedItemTemplate);
    d.field("livefeedItemHeight", &COFeed::livefeedItemHeight);
    d.field("photos", &COFeed::photos);
    d.field("feedtemplate", &COFeed::feedtemplate);
    d.field("numItems", &COFeed::numItems);
    d.sequence("CreateItems", &COFeed::CreateItems);
}

void COFeed::onEnable() {
    startSequence("CreateItems");
}

Sequence COFeed::CreateItems() {
    Log::info("CreateItems");
    // A negative numItems becomes 0 here; otherwise the conversion to size_t below would turn it
    // into a huge count.
    const int count = std::max(numItems, 0);
    feedtemplate->object().transform().setLocalScale(
        {3.0f, livefeedItemHeight * static_cast<float>(count), 3.0f});
    removeItems();
    // Logs only when photos run out before the cycle does: 4 photos for 6 items is logged, 10
    // photos for 20 items is not.
    if (!photos.empty() && photos.size() < std::min<std::size_t>(kPhotoCycle, count))
        Log::info("COFeed on " + object().name() + ": " + std::to_string(photos.size()) +
                  " photos for " + std::to_string(count) + " items, so the pictures repeat");
    for (int index = 0; index < count; ++index)
        AddFeedItem(index);
    co_await nextFrame();
}

void COFeed::AddFeedItem(int index) {
    Log::info("AddFeedItem");
    SceneObject& item = Engine::current().instantiate(*livefeedItemTemplate, &content->transform());
    item.setName("feeditem " + std::to_string(index));
    item.setActive(true);
    if (auto* rect = item.get<UiRect>())
        rect->setAnchoredPosition({0.0f, livefeedItemHeight * static_cast<float>(index)});
    // Resets the scale, so the copy's size within the content does not depend on the template's
    // own scale.
    item.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (const TextureRef* photo = photoFor(index))
        if (auto* image = childComponent<Image>(item, "newsimage"))
            image->setSprite(SpriteRef{photo->name});
    if (auto* text = childComponent<Text>(item, "newstext"))
        text->setText("dummytext" + std::to_string(index));
    items_.emplace_back(&item);
}

// Item 11 of 12 photos shows photo 1 (11 % 10), and item 6 of 4 photos shows photo 2. The empty
// test also keeps the modulo from dividing by zero. The pointer leads into photos, so it must not
// outlive a change to that vector.
const TextureRef* COFeed::photoFor(int index) const {
    if (photos.empty() || index < 0) return nullptr;
    const std::size_t cycle = std::min(kPhotoCycle, photos.size());
    return &photos[static_cast<std::size_t>(index) % cycle];
}

void COFeed::removeItems() {
    for (Ref<SceneObject>& item : items_) {
        // An item may have gone by other means since it was recorded; its empty reference is
        // skipped.
        if (!item) continue;
        item->setActive(false);
        Engine::current().destroy(*item);
    }
    items_.clear();
}

}  // namespace busway
