/*
 * Builds UI objects in code from a Place, which holds the anchors, pivot, position and size of a
 * UiRect. The functions filling, centred and cornered work out a Place, and the widget functions
 * hand it to placed, which creates the child object and its rect. A button is a panel with a
 * Button component added, plus a child label if it has a caption.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace busway::uibuild {
namespace {

// The parent must already belong to a scene, since the new object is created there, under the
// parent's transform.
SceneObject& placed(SceneObject& parent, const std::string& name, const Place& place) {
    SceneObject& object = parent.scene()->createObject(name, &parent.transform());
    auto& rect = object.addComponent<UiRect>();
    rect.setAnchorMin(place.anchorMin);
    rect.setAnchorMax(place.anchorMax);
    rect.setPivot(place.pivot);
    rect.setAnchoredPosition(place.position);
    rect.setSizeDelta(place.size);
    return object;
}

}  // namespace

Place filling(float inset) {
    // The anchors span the parent, so the size is an amount added to the parent's own: an inset of
    // 10 gives -20 on each axis, which the centred pivot splits into 10 per side.
    return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
            glm::vec2(-2.0f * inset)};
}

Place centred(glm::vec2 size, glm::vec2 offset) {
    return {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), offset, size};
}

Place cornered(glm::vec2 size, glm::vec2 corner, float margin) {
    // Inwards from the corner: right of a left edge, below a top edge.
    const glm::vec2 inwards(corner.x < 0.5f   ? 1.0f
                            : corner.x > 0.5f ? -1.0f
                                              : 0.0f,
                            corner.y < 0.5f   ? 1.0f
                            : corner.y > 0.5f ? -1.0f
                                              : 0.0f);
    // Corner (1, 0) with margin 20 gives the position (-20, 20). An axis at exactly 0.5 gets no
    // margin.
    return {corner, corner, corner, inwards * margin, size};
}

// The rect stretches over its full anchors with nothing added, and safeArea stays false, so the
// canvas covers the whole layout screen.
SceneObject& canvas(Scene& scene, const std::string& name, int sortOrder) {
    SceneObject& root = scene.createObject(name);
    auto& rect = root.addComponent<UiRect>();
    rect.setAnchorMin(glm::vec2(0.0f));
    rect.setAnchorMax(glm::vec2(1.0f));
    rect.setSizeDelta(glm::vec2(0.0f));
    root.addComponent<Canvas>().setSortOrder(sortOrder);
    return root;
}

SceneObject& panel(SceneObject& parent, const std::string& name, const Place& place, Color color) {
    SceneObject& object = placed(parent, name, place);
    object.addComponent<Image>().setColor(color);
    return object;
}

SceneObject& label(SceneObject& parent, const std::string& name, const Place& place,
                   const std::string& text, int fontSize, TextAlignment alignment, Color color) {
    SceneObject& object = placed(parent, name, place);
    auto& widget = object.addComponent<Text>();
    widget.setText(text);
    widget.setFontSize(fontSize);
    widget.setAlignment(alignment);
    widget.setColor(color);
    widget.setRaycastTarget(false);
    return object;
}

SceneObject& button(SceneObject& parent, const std::string& name, const Place& place,
                    const std::string& caption, Color color, std::function<void()> onClick) {
    // The panel's Image starts as a raycast target, which gives the Button on the same object
    // something for presses to hit.
    SceneObject& object = panel(parent, name, place, color);
    object.addComponent<Button>().onClick().addListener(std::move(onClick));
    // The caption's font size is 45% of place.size.y, cut to an integer: a height of 50 gives 22.
    // It reads the Place and not the laid-out rect, so a captioned button needs its height given
    // there.
    if (!caption.empty())
        label(object, "Label", filling(), caption, static_cast<int>(place.size.y * 0.45f));
    return object;
}

}  // namespace busway::uibuild
