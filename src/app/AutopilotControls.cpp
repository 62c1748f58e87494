#include "app/AutopilotControls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"

namespace busway::autopilot {

namespace {

// Where a finger goes on a widget: its centre (the origin if it has gone, which no press reaches).
glm::vec2 centreOf(const Ref<SceneObject>& widget) {
    return widget ? Fingers::centre(*widget).value_or(glm::vec2(0.0f)) : glm::vec2(0.0f);
}

}  // namespace

HeldButton::HeldButton(Fingers& fingers, SceneObject& widget)
    : fingers_(fingers), widget_(&widget) {}

std::string HeldButton::problem() const {
    if (!widget_) return "a control went away";
    const std::string why = fingers_.pressProblem(*widget_);
    return why.empty() ? why : pathOf(*widget_) + " " + why;
}

bool HeldButton::hidden() const {
    return !widget_ || !widget_->activeInHierarchy();
}

std::string HeldButton::hold(bool down) {
    if (down == (finger_ >= 0)) return "";
    const glm::vec2 point = centreOf(widget_);
    if (!down) {
        fingers_.lift(finger_, point);
        finger_ = -1;
        return "";
    }
    // A press that misses would land on whatever covers the control.
    std::string why = problem();
    if (why.empty()) finger_ = fingers_.touch(point);
    return why;
}

ButtonPair::ButtonPair(Fingers& fingers, SceneObject& negative, SceneObject& positive)
    : negative_(fingers, negative), positive_(fingers, positive) {}

std::string ButtonPair::problem() const {
    const std::string negative = negative_.problem();
    return negative.empty() ? positive_.problem() : negative;
}

std::string ButtonPair::press(int which) {
    // Let go before pressing the other one: both held would fight over the input.
    if (which <= 0) positive_.hold(false);
    if (which >= 0) negative_.hold(false);
    pressed_ = which;
    if (which < 0) return negative_.hold(true);
    if (which > 0) return positive_.hold(true);
    return "";
}

namespace {

class ButtonSteering : public Steering {
  public:
    ButtonSteering(Fingers& fingers, SceneObject& left, SceneObject& right)
        : buttons_(fingers, left, right) {}

    std::string problem() const override { return buttons_.problem(); }
    std::string steer(float wish, float seen) override {
        return buttons_.press(steerPress(wish, seen, buttons_.pressed()));
    }
    void letGo() override { buttons_.press(0); }

  private:
    ButtonPair buttons_;
};

// The wheel turns by the angle the finger travels round its centre, so the finger is put down
// on the centre (which turns nothing), moved straight up onto the rim and from there round it.
class WheelSteering : public Steering {
  public:
    WheelSteering(Fingers& fingers, SceneObject& wheel, float lock)
        : fingers_(fingers), wheel_(fingers, wheel), widget_(&wheel), lock_(lock) {}

    std::string problem() const override { return wheel_.problem(); }

    std::string steer(float wish, float) override {
        if (finger_ < 0) {
            std::string why = wheel_.problem();
            if (why.empty()) finger_ = fingers_.touch(centreOf(widget_));
            angle_ = 0.0f;
            return why;
        }
        const float wanted = std::clamp(wish, -1.0f, 1.0f) * lock_;
        angle_ += std::clamp(wanted - angle_, -kMaxTurnPerFrame, kMaxTurnPerFrame);
        fingers_.slide(finger_, onRim());
        return "";
    }
    void letGo() override {
        if (finger_ < 0) return;
        fingers_.lift(finger_, onRim());
        finger_ = -1;
    }

  private:
    // Pixels from the centre: well outside the wheel's dead middle.
    static constexpr float kRim = 100.0f;
    // Far below half a turn, so the wheel never reads the finger's move as going the other way.
    static constexpr float kMaxTurnPerFrame = 30.0f;

    Fingers& fingers_;
    HeldButton wheel_;
    Ref<SceneObject> widget_;
    float lock_;
    int finger_ = -1;
    float angle_ = 0.0f;  // degrees clockwise from straight up that the finger has turned

    glm::vec2 onRim() const {
        const float radians = glm::radians(angle_);
        return centreOf(widget_) + kRim * glm::vec2(std::sin(radians), std::cos(radians));
    }
};

class TiltSteering : public Steering {
  public:
    explicit TiltSteering(Engine& engine) : input_(engine.system<Input>()) {}

    std::string problem() const override { return ""; }
    std::string steer(float wish, float) override {
        tilt(std::clamp(wish, -1.0f, 1.0f));
        return "";
    }
    void letGo() override { tilt(0.0f); }

  private:
    void tilt(float x) {
        glm::vec3 g = input_.currentAcceleration();
        g.x = x;
        input_.setAcceleration(g);
    }

    Input& input_;
};

}  // namespace

std::unique_ptr<Steering> steerButtons(Fingers& fingers, SceneObject& left, SceneObject& right) {
    return std::make_unique<ButtonSteering>(fingers, left, right);
}

std::unique_ptr<Steering> steeringWheel(Fingers& fingers, SceneObject& wheel, float lock) {
    return std::make_unique<WheelSteering>(fingers, wheel, lock);
}

std::unique_ptr<Steering> tiltSteering(Engine& engine) {
    return std::make_unique<TiltSteering>(engine);
}

BusControls::BusControls(Fingers& fingers, SceneObject& accelerator, SceneObject& brake,
                         std::unique_ptr<Steering> steering)
    : pedals_(fingers, brake, accelerator), steering_(std::move(steering)) {}

std::string BusControls::problem() const {
    const std::string pedals = pedals_.problem();
    return pedals.empty() ? steering_->problem() : pedals;
}

std::string BusControls::apply(const ControlWish& wish) {
    const std::string pedals = pedals_.press(pedalPulses_.next(wish.pedal));
    const std::string steering = steering_->steer(wish.steer, wish.steerSeen);
    return pedals.empty() ? steering : pedals;
}

void BusControls::letGo() {
    pedals_.press(0);
    pedalPulses_.reset();
    steering_->letGo();
}

}  // namespace busway::autopilot
