/*
 * Builds the map from layout units to the screen that each widget is drawn with. frameOf collects
 * the object's ancestors up to its topmost canvas, then walks back down, and each child step
 * composes its own turn and scale onto the frame it inherits. The result then maps finished quads,
 * or gives the scale they are seen at.
 */
#include "platform/render/ui/UiFrame.h"

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace busway {
namespace {

glm::mat3 translation(glm::vec2 by) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(by, 1.0f);
    return m;
}

// The object's own rotation and scale seen face on: where its x and y axes land on the screen.
glm::mat3 turnAndScale(const Transform& transform) {
    const glm::quat rotation = transform.localRotation();
    const glm::vec3 scale = transform.localScale();
    glm::mat3 m(1.0f);
    // The z part is dropped, so a tilt about x or y only shortens the axis. A quarter turn about z
    // with scale 2 sends x to (0, 2).
    m[0] = glm::vec3(glm::vec2(rotation * glm::vec3(1.0f, 0.0f, 0.0f)) * scale.x, 0.0f);
    m[1] = glm::vec3(glm::vec2(rotation * glm::vec3(0.0f, 1.0f, 0.0f)) * scale.y, 0.0f);
    return m;
}

}  // namespace

UiFrame UiFrame::child(const SceneObject& child) const {
    const UiRect* layout = child.get<UiRect>();
    if (!layout) return *this;
    UiFrame placed;
    placed.placement = placement.child(child);
    const ScreenRect& rect = placed.placement.rect;
    const glm::vec2 pivotAt = rect.min + rect.size() * layout->pivot();
    // Read right to left: move the pivot to the origin, turn and scale, move it back, then apply
    // the ancestors' map. The pivot itself therefore stays where the layout put it.
    placed.toScreen =
        toScreen * translation(pivotAt) * turnAndScale(child.transform()) * translation(-pivotAt);
    return placed;
}

UiQuad UiFrame::onScreen(UiQuad quad) const {
    for (glm::vec2& corner : quad.corners)
        corner = glm::vec2(toScreen * glm::vec3(corner, 1.0f));
    return quad;
}

float UiFrame::unitScale() const {
    return 0.5f * (glm::length(glm::vec2(toScreen[0])) + glm::length(glm::vec2(toScreen[1])));
}

UiFrame frameOf(const SceneObject& object) {
    const SceneObject* top = rootCanvasOf(object);
    std::vector<const SceneObject*> chain;
    // Gathered from the object upwards, so the loop below runs in reverse: a parent's frame must
    // exist before its child's.
    for (const Transform* t = &object.transform(); t && &t->object() != top; t = t->parent())
        chain.push_back(&t->object());
    // Without a canvas the root itself stands for the screen, as in the layout.
    if (!top) chain.pop_back();
    UiFrame frame;
    if (top) frame.placement = canvasPlacement(*top);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = frame.child(**it);
    return frame;
}

}  // namespace busway
