/*
 * Turns the state of a slider, toggle or joystick into quads appended to the caller's list. Each
 * function sizes its parts from the widget's rect, adds nothing for an empty one, and copies the
 * caller's style through styled(), which swaps in the part's role, colour and the disc texture.
 * Backing parts come before the parts that move or switch, so the list runs from back to front.
 */
#include "platform/render/ui/UiWidgetLooks.h"

#include <algorithm>

#include "platform/render/ui/UiShapes.h"

namespace busway {
namespace {

const Color kTrack{0.12f, 0.12f, 0.14f, 0.8f};
const Color kFill{0.95f, 0.6f, 0.1f, 1.0f};
const Color kHandle{0.96f, 0.96f, 0.96f, 1.0f};
const Color kBox{0.96f, 0.96f, 0.96f, 1.0f};
const Color kCheck{0.2f, 0.65f, 0.3f, 1.0f};
const Color kBase{0.1f, 0.1f, 0.1f, 0.5f};
const Color kKnob{0.9f, 0.9f, 0.9f, 0.85f};

UiQuad styled(const UiQuad& style, UiQuadRole role, Color color, UiTextureId texture) {
    UiQuad quad = style;
    quad.role = role;
    quad.color = color;
    quad.texture = texture;
    return quad;
}

ScreenRect squareAt(glm::vec2 center, float side) {
    return {center - side * 0.5f, center + side * 0.5f};
}

}  // namespace

void appendSliderLook(std::vector<UiQuad>& out, const UiQuad& style, const Slider& slider,
                      const ScreenRect& rect, bool ownImage, UiTextureId disc) {
    const glm::vec2 size = rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // A bar through the middle, a third of the height, with room for the handle at both ends.
    const float barHeight = size.y / 3.0f;
    // For a rect from (0, 0) to (100, 30) the bar spans y 10 to 20; at a normalized value of 0.25
    // the fill ends at x = 25 and the handle covers x 10 to 40.
    const ScreenRect bar{{rect.min.x, rect.center().y - barHeight * 0.5f},
                         {rect.max.x, rect.center().y + barHeight * 0.5f}};
    if (!ownImage)
        appendRoundedRect(out, styled(style, UiQuadRole::SliderTrack, kTrack, disc), bar,
                          barHeight * 0.5f, disc);
    const float at = glm::mix(rect.min.x, rect.max.x, slider.normalizedValue());
    // At the lowest value the fill has no width and is left out. A fill narrower than the bar's
    // height gets smaller corners, as the radius is capped at half the shorter side.
    if (at > bar.min.x)
        appendRoundedRect(out, styled(style, UiQuadRole::SliderFill, kFill, disc),
                          {bar.min, {at, bar.max.y}}, barHeight * 0.5f, disc);
    out.push_back(rectQuad(styled(style, UiQuadRole::SliderHandle, kHandle, disc),
                           squareAt({at, rect.center().y}, size.y)));
}

void appendToggleLook(std::vector<UiQuad>& out, const UiQuad& style, const Toggle& toggle,
                      const ScreenRect& rect, bool ownImage, UiTextureId disc) {
    const float side = std::min(rect.size().x, rect.size().y);
    if (ownImage || side <= 0.0f) return;
    const ScreenRect box{{rect.min.x, rect.center().y - side * 0.5f},
                         {rect.min.x + side, rect.center().y + side * 0.5f}};
    appendRoundedRect(out, styled(style, UiQuadRole::ToggleBox, kBox, disc), box, side * 0.15f,
                      disc);
    // With a side of 20 the check is 12 wide, which leaves a margin of 4 all round.
    if (toggle.isOn())
        appendRoundedRect(out, styled(style, UiQuadRole::ToggleCheck, kCheck, disc),
                          squareAt(box.center(), side * 0.6f), side * 0.1f, disc);
}

void appendJoystickLook(std::vector<UiQuad>& out, const UiQuad& style, const Joystick& joystick,
                        const ScreenRect& rect, bool ownImage, float unitsPerScreenPixel,
                        UiTextureId disc) {
    const float side = std::min(rect.size().x, rect.size().y);
    if (side <= 0.0f) return;
    if (!ownImage)
        out.push_back(rectQuad(styled(style, UiQuadRole::JoystickBase, kBase, disc),
                               squareAt(rect.center(), side)));
    if (joystick.handle.get()) return;
    // Half deflection with a radius of 100 pixels and 0.5 units per pixel moves the knob 25 units
    // from the centre.
    const glm::vec2 stick = joystick.axes() * joystick.radius * unitsPerScreenPixel;
    out.push_back(rectQuad(styled(style, UiQuadRole::JoystickKnob, kKnob, disc),
                           squareAt(rect.center() + stick, side * 0.4f)));
}

}  // namespace busway
