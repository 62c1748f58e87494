#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace busway {

void Joystick::describe(Describe<Joystick>& d) {
    d.field("radius", &Joystick::radius);
    d.field("deadZone", &Joystick::deadZone);
    d.field("handle", &Joystick::handle);
    d.field("keyUp", &Joystick::keyUp);
    d.field("keyDown", &Joystick::keyDown);
    d.field("keyLeft", &Joystick::keyLeft);
    d.field("keyRight", &Joystick::keyRight);
}

void Joystick::onFrame() {
    if (isHeld()) return;
    auto held = [](const std::optional<Key>& key) {
        return key && Input::held(*key) ? 1.0f : 0.0f;
    };
    const glm::vec2 push{held(keyRight) - held(keyLeft), held(keyUp) - held(keyDown)};
    if (push == glm::vec2(0.0f)) {
        if (keyDriven_) release();
        keyDriven_ = false;
        return;
    }
    keyDriven_ = true;
    axes_ = glm::normalize(push);
    showHandle(axes_ * radius);
}

void Joystick::onPointerDown(const PointerEvent& event) {
    if (isHeld()) return;  // a second finger does not take the stick over
    keyDriven_ = false;
    pointerId_ = event.pointerId;
    moveStick(event.position);
}

void Joystick::onDrag(const PointerEvent& event) {
    if (event.pointerId == pointerId_) moveStick(event.position);
}

void Joystick::onPointerUp(const PointerEvent& event) {
    if (event.pointerId == pointerId_) release();
}

void Joystick::onDisable() {
    // A hidden joystick gets no up for the finger that held it.
    release();
}

void Joystick::moveStick(glm::vec2 screenPosition) {
    glm::vec2 offset = screenPosition - placementOf(object()).onScreen().center();
    const float length = glm::length(offset);
    const float reach = radius > 0.0f ? std::min(length / radius, 1.0f) : 0.0f;
    if (length > 0.0f) offset *= reach * radius / length;  // held within the radius
    showHandle(offset);
    if (reach <= 0.0f || reach <= deadZone || deadZone >= 1.0f) {
        axes_ = glm::vec2(0.0f);
        return;
    }
    // Past the dead zone the axes rise from 0 along the stick's direction.
    axes_ = offset / (reach * radius) * ((reach - deadZone) / (1.0f - deadZone));
}

void Joystick::release() {
    pointerId_ = -1;
    axes_ = glm::vec2(0.0f);
    showHandle(glm::vec2(0.0f));
}

void Joystick::showHandle(glm::vec2 screenOffset) {
    SceneObject* knob = handle.get();
    if (!knob) return;
    auto* rect = knob->get<UiRect>();
    if (!rect) return;
    // The offset is on screen; the handle is placed in its parent's (possibly scaled) layout.
    const Transform* parent = knob->transform().parent();
    const glm::vec2 scale = parent ? placementOf(parent->object()).scale : glm::vec2(1.0f);
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    rect->setAnchoredPosition(screenOffset / scale);
}

}  // namespace busway
