#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/AutopilotControls.h"
#include "app/AutopilotDriving.h"
#include "app/AutopilotPath.h"
#include "app/AutopilotRouteSpeed.h"
#include "app/AutopilotWalking.h"
#include "app/PilotTime.h"
#include "app/RouteHint.h"
#include "level/GameplayScript.h"
#include "level/SteeringWheel.h"
#include "missions/TrafficStop.h"
#include "missions/rampspawn.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/vehicle/VehicleController.h"
#include "state/StoreKeys.h"
#include "state/Tags.h"

namespace busway {
namespace {

using namespace autopilot;

// Below this forward speed (m/s) the brake pedal would drive the bus backwards (one pedal drives,
// brakes and reverses), so the last of the speed is left to the tyres' rolling resistance.
constexpr float kBrakeFloor = 0.5f;
// Standing still: slower than this (m/s) for kStillSeconds of game time.
constexpr float kStill = 0.05f;
constexpr double kStillSeconds = 0.3;
// How far along the way (m) the bus's place on it may move in one frame: far more than it drives.
constexpr float kProjectionReach = 10.0f;
// Frames between looks at whether the controls can still be pressed.
constexpr std::int64_t kLookEvery = 10;
// Pedal travel per m/s the bus is off the planned speed.
constexpr float kPedalGain = 0.8f;
// The time bound: the way's length at this speed, three times over, and never below kMinSeconds.
constexpr double kBoundSpeed = 5.0;
constexpr double kBoundFactor = 3.0;
constexpr double kMinSeconds = 30.0;
// A point passed through counts as reached this far (m) before the bus's place on the way gets
// to it: a frame's travel at speed.
constexpr float kPassedWithin = 0.5f;

// The bus the player drives: the active one among the children of "Cars".
VehicleController* activeBus(const Engine& engine) {
    SceneObject* cars = engine.find(names::Cars);
    if (!cars) return nullptr;
    for (std::size_t i = 0; i < cars->transform().childCount(); ++i) {
        SceneObject& bus = cars->transform().child(i).object();
        if (!bus.activeInHierarchy()) continue;
        if (auto* controller = bus.get<VehicleController>()) return controller;
    }
    return nullptr;
}

BusShape shapeOf(const VehicleController& bus) {
    BusShape shape;
    float front = 0.0f;
    float rear = 0.0f;
    int fronts = 0;
    int rears = 0;
    for (const VehicleWheel& wheel : bus.wheels) {
        (wheel.steered ? front : rear) += wheel.position.z;
        ++(wheel.steered ? fronts : rears);
    }
    if (fronts > 0 && rears > 0) {
        shape.rearAxle = rear / static_cast<float>(rears);
        shape.wheelbase = front / static_cast<float>(fronts) - shape.rearAxle;
    }
    shape.maxSteerAngle = bus.maxSteerAngle;
    shape.highSpeedSteerAngle = bus.highSpeedSteerAngle;
    shape.highSpeedSteerSpeed = bus.highSpeedSteerSpeed;
    return shape;
}

// The level's route points in driving order, with what each asks of the driver.
struct Route {
    std::vector<Ground> points;
    std::vector<float> speeds;      // 0: the driver's own
    std::vector<Ground> rampPoints;  // where to press the ramp button
};

Route routeOf(const Engine& engine) {
    Route r;
    if (SceneObject* route = engine.find("Route"))
        for (std::size_t i = 0; i < route->transform().childCount(); ++i) {
            const SceneObject& point = route->transform().child(i).object();
            r.points.push_back(ground(point.transform().position()));
            const auto* hint = point.get<RouteHint>();
            r.speeds.push_back(hint ? hint->speed : 0.0f);
            if (hint && hint->ramp) r.rampPoints.push_back(r.points.back());
        }
    return r;
}

// The place to stop in (the footprint of the target's box), or a point to pass through at the
// speed it asks for.
struct Target {
    Ref<SceneObject> object;
    BoxCollider* box = nullptr;
    float passSpeed = 0.0f;
    // A traffic car's stop button: the bus has come close enough once it shows for this car.
    Ref<SceneObject> stopButton;

    bool reached(const glm::vec3& busCentre) const {
        if (!stopButton) return holds(busCentre);
        // The button is shared: it stands for the car that waited last.
        return stopButton->activeInHierarchy() && TrafficStop::TrafficCar == object;
    }

    bool passThrough() const { return passSpeed > 0.0f; }
    bool gone() const { return !object || !object->activeInHierarchy(); }
    Ground centre() const {
        return ground(box ? object->transform().transformPoint(box->center())
                          : object->transform().position());
    }
    bool holds(const glm::vec3& world) const {
        if (!box) return false;
        const glm::vec3 local = object->transform().inverseTransformPoint(world) - box->center();
        const glm::vec3 half = box->size() * 0.5f;
        return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
    }
};

// The HUD of the level being played, by the stored control scheme; none (with the reason) when a
// control is missing.
std::unique_ptr<Controls> busControls(Engine& engine, Fingers& fingers, std::string& failure) {
    auto* level = engine.findOfType<GameplayScript>();
    if (!level) {
        failure = "no level is running (no GameplayScript)";
        return nullptr;
    }
    SceneObject& root = level->object();
    auto widget = [&](const char* name) -> SceneObject* {
        SceneObject* found = engine.findPath(pathOf(root) + "/" + name);
        if (!found && failure.empty()) failure = "no control " + pathOf(root) + "/" + name;
        return found;
    };
    SceneObject* accelerator = widget("Hud/Accel");
    SceneObject* brake = widget("Hud/Brake");
    std::unique_ptr<Steering> steering;
    switch (static_cast<ControlScheme>(
        engine.store().getInt(keys::Controls, keys::fallback::Controls))) {
        case ControlScheme::SteeringWheel:
            if (SceneObject* wheel = widget("Hud/Wheel")) {
                auto* script = wheel->get<SteeringWheel>();
                steering =
                    steeringWheel(fingers, *wheel, script ? script->maximumSteeringAngle : 200.0f);
            }
            break;
        case ControlScheme::Tilt:
            steering = tiltSteering(engine);
            break;
        default: {
            SceneObject* left = widget("Hud/LeftSteer");
            SceneObject* right = widget("Hud/RightSteer");
            if (left && right) steering = steerButtons(fingers, *left, *right);
            break;
        }
    }
    if (!accelerator || !brake || !steering) return nullptr;
    return std::make_unique<BusControls>(fingers, *accelerator, *brake, std::move(steering));
}

// One drive, frame by frame.
class Drive {
  public:
    Drive(Engine& engine, VehicleController& bus, Target target, Controls& controls,
          Fingers& fingers)
        : engine_(engine),
          fingers_(fingers),
          bus_(&bus),
          shape_(shapeOf(bus)),
          target_(std::move(target)),
          controls_(controls),
          route_(routeOf(engine)),
          path_(Path::toTarget(route_.points, ground(position()), heading(), target_.centre())),
          marks_(speedMarks(path_, route_.points, route_.speeds)),
          ramps_(passings(path_, route_.rampPoints)),
          time_(path_.length(), kBoundSpeed, kBoundFactor, kMinSeconds) {}

    PilotOutcome run(const std::function<bool()>& frame) {
        PilotOutcome outcome;
        while (true) {
            if (!bus_) {
                outcome.failure = "the bus went away";
                break;
            }
            // A bay that locks the bus (frozen, its controls hidden) has taken over: the stop is
            // made.
            if (target_.gone() ||
                (target_.reached(position()) && (stillFor_ >= kStillSeconds || lockedByBay())) ||
                (target_.passThrough() && progress_ >= path_.length() - kPassedWithin)) {
                outcome.arrived = true;
                break;
            }
            // A task's last item takes the driving buttons away for good; the bus flies or rolls
            // on by itself, and what it reaches is for the caller to see.
            const bool taken = controls_.taken();
            if (taken && controlsShown_) {
                outcome.arrived = target_.passThrough();
                if (!outcome.arrived) outcome.failure = "the driving buttons went away, " + stuck();
                break;
            }
            controlsShown_ = controlsShown_ || !taken;
            outcome.failure = time_.overrun(stuck());
            if (!outcome.failure.empty()) break;
            // A held control can be covered (a dialog comes up) without any new press noticing.
            if (frames_++ % kLookEvery == 0) outcome.failure = controls_.problem();
            if (outcome.failure.empty()) outcome.failure = controls_.apply(decide());
            if (!outcome.failure.empty()) break;
            pressRampButton();
            if (!frame()) break;
            observeFrame();
        }
        controls_.letGo();
        liftRampFinger();
        return outcome;
    }

  private:
    glm::vec3 position() const { return bus_->transform().position(); }
    bool lockedByBay() const {
        const auto* body = bus_->object().get<PhysicsBody>();
        return body && body->isKinematic();
    }
    Ground heading() const {
        const Ground forward = ground(bus_->transform().forward());
        const float length = glm::length(forward);
        return length > 1e-4f ? forward / length : Ground(0.0f, 1.0f);
    }

    ControlWish decide() {
        const float speed = bus_->speed();
        const Ground centre = ground(position());
        const Ground forward = heading();
        const float s = path_.advance(centre, progress_, kProjectionReach);
        const Ground rear = centre + forward * shape_.rearAxle;
        const Ground aim = path_.pointAt(s + shape_.rearAxle + lookAhead(shape_, speed));
        const float wheel = pursuitWheelAngle(rear, forward, aim, shape_.wheelbase);

        ControlWish wish;
        const float lock = steerLimit(shape_, speed);
        wish.steer = std::clamp(wheel / lock, -1.0f, 1.0f);
        wish.steerSeen = std::clamp(wheelsSeen() / lock, -1.0f, 1.0f);
        SpeedPlan plan = plan_;
        plan.cruise = markedCruise(marks_, s, plan_.cruise, plan_.deceleration);
        const float wanted = plannedSpeed(path_, s, plan, !target_.passThrough());
        wish.pedal = std::clamp((wanted - speed) * kPedalGain, -1.0f, 1.0f);
        // At the end of the way and inside: no more pulling, only braking while it still rolls.
        if (s >= path_.length() && target_.holds(position()))
            wish.pedal = std::min(wish.pedal, 0.0f);
        // Close behind a traffic car: stop as hard as a driver would.
        if (target_.stopButton && target_.reached(position())) wish.pedal = -1.0f;
        if (speed < kBrakeFloor) wish.pedal = std::max(wish.pedal, 0.0f);
        return wish;
    }

    // A finger taps the ramp button as the bus passes a point that asks for it: down on one
    // frame, up on the next.
    void pressRampButton() {
        if (rampFinger_ >= 0) {
            liftRampFinger();
            return;
        }
        if (nextRamp_ >= ramps_.size() || progress_ < ramps_[nextRamp_]) return;
        ++nextRamp_;
        SceneObject* button = rampButton();
        if (!button || !fingers_.pressProblem(*button).empty()) return;
        rampPoint_ = Fingers::centre(*button).value_or(glm::vec2(0.0f));
        rampFinger_ = fingers_.touch(rampPoint_);
    }
    void liftRampFinger() {
        if (rampFinger_ < 0) return;
        fingers_.lift(rampFinger_, rampPoint_);
        rampFinger_ = -1;
    }
    // The ramp button of the bus being driven.
    SceneObject* rampButton() const {
        for (auto* spawn : engine_.findAllOfType<rampspawn>())
            if (spawn->mycar == &bus_->object()) return &spawn->object();
        return nullptr;
    }

    // Where the steered wheels point, as they show on the bus (degrees, positive right).
    float wheelsSeen() const {
        const std::vector<WheelContact>& contacts = bus_->wheelContacts();
        for (std::size_t i = 0; i < contacts.size() && i < bus_->wheels.size(); ++i)
            if (bus_->wheels[i].steered) return contacts[i].steerAngle;
        return 0.0f;
    }

    void observeFrame() {
        const Clock& clock = engine_.clock();
        time_.observe(clock);
        if (clock.delta > 0.0f)
            stillFor_ = bus_ && std::abs(bus_->speed()) < kStill ? stillFor_ + clock.delta : 0.0;
    }

    std::string stuck() const {
        const glm::vec3 at = position();
        std::string text = "stuck at (" + oneDecimal(at.x) + ", " + oneDecimal(at.z) + ")";
        const int near = nearestPoint(route_.points, ground(at));
        if (near >= 0) text += " near route point " + std::to_string(near + 1);
        return text + " after " + oneDecimal(time_.elapsed()) + " s";
    }

    Engine& engine_;
    Fingers& fingers_;
    Ref<VehicleController> bus_;
    BusShape shape_;
    Target target_;
    Controls& controls_;
    Route route_;
    Path path_;
    std::vector<SpeedMark> marks_;
    std::vector<float> ramps_;  // arc lengths at which to press the ramp button
    std::size_t nextRamp_ = 0;
    bool controlsShown_ = false;
    int rampFinger_ = -1;
    glm::vec2 rampPoint_{0.0f};
    SpeedPlan plan_;
    PilotTime time_;
    float progress_ = 0.0f;
    double stillFor_ = 0.0;
    std::int64_t frames_ = 0;
};

}  // namespace

std::string oneDecimal(double value) {
    return PilotTime::seconds(value);
}

Autopilot::Autopilot(Engine& engine, Fingers& fingers, std::function<bool()> frame)
    : engine_(engine), fingers_(fingers), frame_(std::move(frame)) {}

PilotOutcome Autopilot::driveTo(const std::string& path) {
    PilotOutcome outcome;
    SceneObject* object = engine_.findPath(path);
    if (!object) {
        outcome.failure = "no object " + path;
        return outcome;
    }
    if (!object->activeInHierarchy()) {
        outcome.failure = path + " is inactive";
        return outcome;
    }
    const auto* hint = object->get<RouteHint>();
    Target target{object, object->get<BoxCollider>(), hint ? hint->speed : 0.0f, {}};
    if (const auto* car = object->get<TrafficStop>()) target.stopButton = car->stopcarButton;
    if (!target.box && !target.passThrough()) {
        outcome.failure = path + " has no BoxCollider to stop in";
        return outcome;
    }
    VehicleController* bus = activeBus(engine_);
    if (!bus) {
        outcome.failure = std::string("no active bus under \"") + names::Cars + "\"";
        return outcome;
    }
    std::unique_ptr<Controls> controls = busControls(engine_, fingers_, outcome.failure);
    if (!controls) return outcome;
    return Drive(engine_, *bus, std::move(target), *controls, fingers_).run(frame_);
}

PilotOutcome Autopilot::walkTo(const std::string& path) {
    return walkWithJoystick(engine_, fingers_, frame_, path);
}

}  // namespace busway
