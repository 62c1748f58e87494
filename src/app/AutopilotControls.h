#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/AutopilotDriving.h"
#include "app/Fingers.h"
#include "platform/core/Ref.h"

namespace busway {

class Engine;
class SceneObject;

namespace autopilot {

// What the driver wants of the controls for the coming frame.
struct ControlWish {
    float steer = 0.0f;      // -1 full left .. 1 full right
    float steerSeen = 0.0f;  // where the steered wheels point now, on the same scale
    float pedal = 0.0f;      // -1 brake .. 1 accelerator (a walker: back .. forward)
};

// The on-screen controls the autopilot works with its fingers: a bus's pedals and steering, or
// (later) a walker's joystick. One interface, so the driving loop does not care which.
class Controls {
  public:
    virtual ~Controls() = default;
    // Empty while every control in use can be pressed; else which one cannot and why. Looking
    // costs a search of the screen, so a driver asks now and then, not every frame.
    virtual std::string problem() const = 0;
    // Moves the fingers; a press that would not reach its control is not made, and why is
    // returned (empty when all went as wished).
    virtual std::string apply(const ControlWish& wish) = 0;
    // Lifts every finger (and levels a tilted device).
    virtual void letGo() = 0;
    // The game has hidden the controls (a task's last item takes the driving buttons away for
    // good): nothing is left for a finger to do.
    virtual bool taken() const = 0;
};

// One on-screen button a finger holds down or lets go of, at its centre.
class HeldButton {
  public:
    HeldButton(Fingers& fingers, SceneObject& widget);

    // "PATH PROBLEM" when a press would not reach it; empty when it would.
    std::string problem() const;
    // Puts a finger on it (when a press there would reach it, else returns the problem) or lifts
    // the finger.
    std::string hold(bool down);
    // Gone, or hidden by the game.
    bool hidden() const;

  private:
    Fingers& fingers_;
    Ref<SceneObject> widget_;
    int finger_ = -1;
};

// Two buttons that pull one way and the other (left and right, brake and accelerator); never both
// held at once.
class ButtonPair {
  public:
    ButtonPair(Fingers& fingers, SceneObject& negative, SceneObject& positive);

    std::string problem() const;
    // -1 holds the negative one, 1 the positive one, 0 neither; the problem of a refused press.
    std::string press(int which);
    int pressed() const { return pressed_; }
    bool hidden() const { return negative_.hidden() && positive_.hidden(); }

  private:
    HeldButton negative_;
    HeldButton positive_;
    int pressed_ = 0;
};

// The steering half of a bus's controls, by control scheme.
class Steering {
  public:
    virtual ~Steering() = default;
    virtual std::string problem() const = 0;
    // `seen`: where the wheels point now (both -1..1 of full lock). Returns the problem of a
    // refused press.
    virtual std::string steer(float wish, float seen) = 0;
    virtual void letGo() = 0;
};

// The steer buttons, held and let go as the wheels come round to the wish.
std::unique_ptr<Steering> steerButtons(Fingers& fingers, SceneObject& left, SceneObject& right);
// A finger on the wheel, turned round its centre; `lock` is the wheel's full-lock angle (degrees).
std::unique_ptr<Steering> steeringWheel(Fingers& fingers, SceneObject& wheel, float lock);
// The device tilted sideways by the wish, in g.
std::unique_ptr<Steering> tiltSteering(Engine& engine);

// Accelerator and brake, pulsed so that over a few frames the presses average to the pedal wish,
// plus one of the steerings.
class BusControls : public Controls {
  public:
    BusControls(Fingers& fingers, SceneObject& accelerator, SceneObject& brake,
                std::unique_ptr<Steering> steering);

    std::string problem() const override;
    std::string apply(const ControlWish& wish) override;
    void letGo() override;
    bool taken() const override { return pedals_.hidden(); }

  private:
    ButtonPair pedals_;
    PulseModulator pedalPulses_;
    std::unique_ptr<Steering> steering_;
};

}  // namespace autopilot
}  // namespace busway
