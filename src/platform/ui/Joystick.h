#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/device/Input.h"

#include "platform/core/Script.h"
#include "platform/ui/PointerReceiver.h"

namespace busway {

// An on-screen stick. A finger pressed on the joystick's rect drags the stick from the rect's
// centre; the offset, held within `radius` reference pixels, gives the axes in -1..1 (x right,
// y up). Inside the dead zone (a share of the radius) both read 0, and past it the axes rise
// from 0 again so there is no jump. One finger holds it at a time; on release, or when the
// joystick stops being live, both axes go back to 0. A Script, so the game can extend it with
// frame hooks of its own.
//
// The optional handle (a UI object anchored at the joystick's centre) is drawn at the stick:
// its anchored position is set to the offset.
//
// Keys push the stick too, as a finger would drag it all the way (the desktop keyboard drives
// the same on-screen control): while no finger holds it, the held keys among keyUp, keyDown,
// keyLeft and keyRight set the axes, and letting go of the last one brings the stick back to 0.
//
// Scene fields: radius (100), deadZone (0.1), handle (none), keyUp, keyDown, keyLeft, keyRight
// (none).
class Joystick : public Script, public PointerReceiver {
    BUSWAY_COMPONENT(Joystick)

  public:
    static void describe(Describe<Joystick>& d);

    float radius = 100.0f;
    float deadZone = 0.1f;
    Ref<SceneObject> handle;
    std::optional<Key> keyUp, keyDown, keyLeft, keyRight;

    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    glm::vec2 axes() const { return axes_; }
    bool isHeld() const { return pointerId_ >= 0; }

    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

    void onFrame() override;

  protected:
    void onDisable() override;

  private:
    void moveStick(glm::vec2 screenPosition);
    void release();
    void showHandle(glm::vec2 screenOffset);

    glm::vec2 axes_{0.0f};
    int pointerId_ = -1;
    bool keyDriven_ = false;
};

}  // namespace busway
