/*
 * Turns anchored, pivoted and scaled UI rects into rectangles on the layout screen. A placement
 * starts at the topmost canvas, or at the root when there is none, and is handed down the
 * hierarchy one child at a time, each step working from the parent's rect and its map to the
 * screen. The layout screen size and the top and bottom insets are file-wide state read while a
 * placement is computed; no result is cached here.
 */
#include "platform/ui/UiLayout.h"

#include <cmath>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace busway {
namespace {

glm::vec2 currentLayoutScreen{kReferenceWidth, kReferenceHeight};

}  // namespace

void setLayoutScreen(glm::vec2 size) {
    // NaN already fails the comparisons with zero; infinity passes them, hence the isfinite calls.
    const bool usable =
        size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y);
    if (!usable) {
        Log::error("UI layout: screen size " + formatFloat(size.x) + "x" + formatFloat(size.y) +
                   " is not a positive, finite size; keeping the previous one");
        return;
    }
    currentLayoutScreen = size;
}

glm::vec2 layoutScreen() {
    return currentLayoutScreen;
}

glm::vec2 layoutScreenFor(glm::ivec2 windowSize) {
    // A window being created or minimised can report zero; the reference screen stands in.
    if (windowSize.x <= 0 || windowSize.y <= 0) return {kReferenceWidth, kReferenceHeight};
    const float aspect = static_cast<float>(windowSize.x) / static_cast<float>(windowSize.y);
    // A 1920x1080 window gives 1280x720. A 600x800 one would be only 540 wide at 720 high, so it
    // gets 960x1280.
    if (kReferenceHeight * aspect >= kNarrowestLayoutWidth)
        return {kReferenceHeight * aspect, kReferenceHeight};
    return {kNarrowestLayoutWidth, kNarrowestLayoutWidth / aspect};
}

ScreenRect UiPlacement::onScreen() const {
    const glm::vec2 a = rect.min * scale + offset;
    const glm::vec2 b = rect.max * scale + offset;
    // A negative scale mirrors the rect; it still covers the same pixels.
    return {glm::min(a, b), glm::max(a, b)};
}

UiPlacement UiPlacement::child(const SceneObject& child) const {
    const UiRect* layout = child.get<UiRect>();
    if (!layout) return *this;
    const glm::vec2 span = rect.size();
    const glm::vec2 anchorLow = rect.min + span * layout->anchorMin();
    const glm::vec2 anchorHigh = rect.min + span * layout->anchorMax();
    // Equal anchors leave sizeDelta as the size; anchors 0 and 1 in a 1280 wide parent with a
    // sizeDelta of -40 give 1240.
    const glm::vec2 size = layout->sizeDelta() + (anchorHigh - anchorLow);
    const glm::vec2 pivotAt =
        glm::mix(anchorLow, anchorHigh, layout->pivot()) + layout->anchoredPosition();
    const glm::vec2 ownScale(child.transform().localScale());

    UiPlacement placed;
    placed.rect.min = pivotAt - size * layout->pivot();
    placed.rect.max = placed.rect.min + size;
    // screen(p) = parent(pivotAt + (p - pivotAt) * ownScale)
    placed.scale = scale * ownScale;
    // Keeps the pivot in place: with an unscaled parent, a pivot at 100 and a scale of 2, the
    // offset is -100 and 100 still maps to 100.
    placed.offset = offset + scale * pivotAt * (1.0f - ownScale);
    return placed;
}

const SceneObject* rootCanvasOf(const SceneObject& object) {
    const SceneObject* found = nullptr;
    // No early exit: a canvas further up replaces the one found before.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->object().get<Canvas>()) found = &t->object();
    return found;
}

namespace {
float insetTop = 0.0f;
float insetBottom = 0.0f;
}  // namespace

void setScreenInsets(float top, float bottom) {
    insetTop = top;
    insetBottom = bottom;
}

ScreenRect safeArea() {
    const glm::vec2 screen = layoutScreen();
    // With y up, the bottom inset raises min and the top one lowers max.
    return {glm::vec2(kSafeMargin, kSafeMargin + insetBottom),
            screen - glm::vec2(kSafeMargin, kSafeMargin + insetTop)};
}

UiPlacement canvasPlacement(const SceneObject& canvasObject) {
    UiPlacement placement;
    const Canvas* canvas = canvasObject.get<Canvas>();
    if (canvas && canvas->safeArea()) placement.rect = safeArea();
    return placement;
}

UiPlacement placementOf(const SceneObject& object) {
    const SceneObject* top = rootCanvasOf(object);
    std::vector<const SceneObject*> chain;
    for (const Transform* t = &object.transform(); t && &t->object() != top; t = t->parent())
        chain.push_back(&t->object());
    // Without a canvas the root itself stands for the screen.
    if (!top) chain.pop_back();
    UiPlacement placement = top ? canvasPlacement(*top) : UiPlacement{};
    // The chain runs from the object upwards, so it is walked backwards to place parents first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        placement = placement.child(**it);
    return placement;
}

}  // namespace busway
