#include "level/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/ui/PointerEvents.h"

namespace busway {

void SteeringWheel::describe(Describe<SteeringWheel>& d) {
    d.field("UI_Element", &SteeringWheel::UI_Element);
    d.field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle);
    d.field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed);
    d.field("InputController", &SteeringWheel::InputController);
}

float SteeringWheel::GetClampedValue() const {
    return wheelAngle / maximumSteeringAngle;
}

void SteeringWheel::onStart() {
    SceneObject& wheel = UI_Element->object();
    rectT = wheel.get<UiRect>();
    auto* events = wheel.get<PointerEvents>();
    if (!events) events = &wheel.addComponent<PointerEvents>();
    // The receiver may outlive this script; the handle tells when it is gone.
    const Ref<SteeringWheel> self(this);
    events->addDownListener([self](const PointerEvent& e) {
        if (self) self->press(e);
    });
    events->addDragListener([self](const PointerEvent& e) {
        if (self) self->drag(e);
    });
    events->addUpListener([self](const PointerEvent& e) {
        if (self) self->release(e);
    });
    centerPoint = rectT->screenRect().center();
}

void SteeringWheel::onFrame() {
    const float keys = wheelBeingHeld ? 0.0f : keyTurn();
    if (keys != 0.0f) {
        wheelAngle = std::clamp(wheelAngle + keys * wheelReleasedSpeed * Time::delta(),
                                -maximumSteeringAngle, maximumSteeringAngle);
    } else if (!wheelBeingHeld && std::abs(wheelAngle) > 1e-5f) {
        const float step = wheelReleasedSpeed * Time::delta();
        if (std::abs(step) > std::abs(wheelAngle))
            wheelAngle = 0.0f;
        else
            wheelAngle -= std::copysign(step, wheelAngle);
    }
    rectT->transform().setLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
    if (InputController)
        Engine::current().sendMessage(*InputController, "SetSteerInput", GetClampedValue());
}

float SteeringWheel::keyTurn() {
    return (Input::held(Key::D) ? 1.0f : 0.0f) - (Input::held(Key::A) ? 1.0f : 0.0f);
}

float SteeringWheel::fingerAngle(glm::vec2 position) const {
    const glm::vec2 offset = position - centerPoint;
    return glm::degrees(std::atan2(offset.x, offset.y));
}

void SteeringWheel::press(const PointerEvent& event) {
    // Taken at each press: the window may have changed shape since the last. Rotation is only
    // drawn, so the rectangle's centre stays where the wheel turns about.
    centerPoint = rectT->screenRect().center();
    wheelBeingHeld = true;
    wheelPrevAngle = fingerAngle(event.position);
}

void SteeringWheel::drag(const PointerEvent& event) {
    const float angle = fingerAngle(event.position);
    if (glm::distance(event.position, centerPoint) > kDeadRadius) {
        // Signed, the shorter way round: a finger that crosses the vertical through the centre
        // keeps turning the wheel the way it goes.
        wheelAngle += std::remainder(angle - wheelPrevAngle, 360.0f);
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = angle;
}

void SteeringWheel::release(const PointerEvent& event) {
    drag(event);
    wheelBeingHeld = false;
}

}  // namespace busway
