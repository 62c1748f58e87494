#pragma once

#include <glm/glm.hpp>

#include "platform/core/Script.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiRect.h"

namespace busway {

// The on-screen steering wheel: turns with the finger that holds it, springs back to the centre
// when let go, and sends its value to the driving input every frame. On the desktop, A and D turn
// it while no finger holds it.
class SteeringWheel : public Script {
    BUSWAY_COMPONENT(SteeringWheel)

    // The wheel image.
    Ref<Image> UI_Element;
    // The image's rectangle, rotated to show the wheel angle.
    Ref<UiRect> rectT;
    // Screen position (reference pixels) of the wheel's centre.
    glm::vec2 centerPoint{0.0f};
    // Wheel angle of full lock, degrees.
    float maximumSteeringAngle = 200.0f;
    // Degrees per second at which a released wheel returns to the centre, and at which A and D
    // turn it.
    float wheelReleasedSpeed = 200.0f;
    // Degrees, positive clockwise (to the right), within +-maximumSteeringAngle.
    float wheelAngle = 0.0f;
    // Finger angle at the previous press or drag: degrees clockwise from straight up, -180..180.
    float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;
    // Receives "SetSteerInput" (the object carrying the shared driving input).
    Ref<SceneObject> InputController;

    // Nearer the centre than this (pixels) a drag does not turn the wheel.
    static constexpr float kDeadRadius = 20.0f;

    // wheelAngle / maximumSteeringAngle, -1..1.
    float GetClampedValue() const;
    float GetAngle() const { return wheelAngle; }

    void onStart() override;
    void onFrame() override;

    static void describe(Describe<SteeringWheel>& d);

  private:
    void press(const PointerEvent& event);
    void drag(const PointerEvent& event);
    void release(const PointerEvent& event);
    // Degrees clockwise from straight up of the finger round the centre, -180..180.
    float fingerAngle(glm::vec2 position) const;
    // -1 while A alone is held, 1 while D alone is, else 0.
    static float keyTurn();
};

}  // namespace busway
