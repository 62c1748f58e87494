/*
 * Gathers driving input as stored values and applies them later. The pedal, steering and reset
 * methods mostly just record what was asked; onPhysicsStep turns it into steer, throttle, brake
 * and handbrake for the target, and onFrame samples the tilt and moves the camera. A pedal or
 * steering value holds until another call replaces it. Without a target the physics step returns
 * before it looks at m_doReset, so a requested reset waits until a bus is handed over.
 */
#include "level/VehicleStandardInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "level/RouteGuide.h"
#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/LensFlare.h"
#include "platform/vehicle/VehicleViewConfig.h"

namespace busway {

void VehicleStandardInput::describe(Describe<VehicleStandardInput>& d) {
    d.field("target", &VehicleStandardInput::target);
    d.field("continuousForwardAndReverse", &VehicleStandardInput::continuousForwardAndReverse);
    d.field("cameramaxval", &VehicleStandardInput::cameramaxval);
    d.field("cameraminval", &VehicleStandardInput::cameraminval);
    d.method("SetRaceInput", &VehicleStandardInput::SetRaceInput);
    d.method("brakedown", &VehicleStandardInput::brakedown);
    d.method("brakeup", &VehicleStandardInput::brakeup);
    d.method("SetSteerInput", &VehicleStandardInput::SetSteerInput);
    d.method("SetSteerButton", &VehicleStandardInput::SetSteerButton);
    d.method("SetTilt", &VehicleStandardInput::SetTilt);
    d.method("ResetCar", &VehicleStandardInput::ResetCar);
}

namespace {

// Below this (m/s, or pedal travel) the bus counts as standing and the pedal as released.
constexpr float kStandstill = 0.1f;

// The positive part of the pedal drives, the negative part brakes.
PedalCommand splitPedal(float race) {
    // A pedal of -0.4 gives throttle 0 and brake 0.4; values beyond 1 either way are cut to 1, so
    // the two parts are never both above zero.
    return {std::clamp(race, 0.0f, 1.0f), std::clamp(-race, 0.0f, 1.0f)};
}

Transform& childNamed(Transform& parent, const char* name) {
    Transform* child = parent.findChild(name);
    if (!child)
        throw std::runtime_error("\"" + pathOf(parent.object()) + "\" has no child \"" + name +
                                 "\" for the back lights");
    return *child;
}

LensFlare& flareOn(Transform& holder) {
    auto* flare = holder.object().get<LensFlare>();
    if (!flare) throw std::runtime_error("\"" + pathOf(holder.object()) + "\" has no LensFlare");
    return *flare;
}

}  // namespace

// The speed decides what the pedal means. At 5 m/s a pedal of -1 returns {0, 1}, plain braking;
// once the bus is at 0.1 m/s or less the same pedal returns {-1, 0}, a negative throttle that
// reverses. Rolling back at -2 m/s, a pedal of 0.5 returns {0, 0.5} and brakes, then becomes {0.5,
// 0} from -0.1 m/s up.
PedalCommand VehicleStandardInput::continuousPedals(float race, float forwardSpeed) {
    const PedalCommand split = splitPedal(race);
    const float forward = split.throttle;
    const float reverse = split.brake;
    if (forwardSpeed > kStandstill) return {forward, reverse};
    if (reverse > kStandstill) return {-reverse, 0.0f};
    if (forward > kStandstill) {
        // Rolling backwards: brake to a stop before pulling away.
        if (forwardSpeed < -kStandstill) return {0.0f, forward};
        return {forward, 0.0f};
    }
    return {};
}

void VehicleStandardInput::SetRaceInput(float race) {
    MyRaceInput = race;
    setBackLights(race < 0.0f);
}

void VehicleStandardInput::brakedown() {
    MyRaceInput = -1.0f;
    isbrakecamera = true;
}

void VehicleStandardInput::brakeup() {
    MyRaceInput = 0.0f;
    isbrakecamera = false;
}

void VehicleStandardInput::SetSteerInput(float steer) {
    istilt = false;
    // Easing is switched off, or the next physics step would pull the value set here towards the
    // last button goal.
    m_steerEasing = false;
    MySteerInput = steer;
}

void VehicleStandardInput::SetSteerButton(float steer) {
    istilt = false;
    m_steerEasing = true;
    // Only the goal is stored; MySteerInput moves towards it in onPhysicsStep, starting from
    // wherever the steering stands.
    m_steerWanted = std::clamp(steer, -1.0f, 1.0f);
}

void VehicleStandardInput::SetTilt() {
    istilt = true;
    // Sampled at once, so a physics step that runs before the next onFrame already steers by the
    // tilt.
    MySteerInput = Input::acceleration().x;
}

void VehicleStandardInput::ResetCar() {
    m_doReset = true;
}

void VehicleStandardInput::onCreate() {
    cameradistance = Engine::current().findOfType<VehicleCameraController>();
}

void VehicleStandardInput::onStart() {
    istilt = false;
    MyRaceInput = 0.0f;
    MySteerInput = 0.0f;
    myhandbrakeinput = 0.0f;
    isbrakecamera = false;
    m_steerWanted = 0.0f;
    m_steerEasing = false;
}

void VehicleStandardInput::onFrame() {
    moveCamera(Time::delta());
    if (istilt) MySteerInput = Input::acceleration().x;
}

void VehicleStandardInput::onPhysicsStep() {
    if (!target) return;
    // Tilt overrides easing, since SetTilt leaves m_steerEasing as it was. The start value is
    // clamped because the wheel or tilt may have left it outside -1..1.
    if (m_steerEasing && !istilt)
        MySteerInput = steeringRate.next(std::clamp(MySteerInput, -1.0f, 1.0f), m_steerWanted,
                                         target->speed(), Time::delta());
    const PedalCommand pedals = continuousForwardAndReverse
                                    ? continuousPedals(MyRaceInput, target->speed())
                                    : splitPedal(MyRaceInput);
    target->setSteer(std::clamp(MySteerInput, -1.0f, 1.0f));
    target->setThrottle(pedals.throttle);
    target->setBrake(pedals.brake);
    target->setHandbrake(myhandbrakeinput);
    // The bus is moved first, then the vehicle is reset, and the camera last, so that it restarts
    // from where the bus now stands. Clearing the flag makes one request give one reset.
    if (m_doReset) {
        rescueToRoute();
        target->resetVehicle();
        m_doReset = false;
        if (cameradistance) cameradistance->resetCamera();
    }
}

void VehicleStandardInput::rescueToRoute() {
    // A bus locked in a bay stays where the bay put it.
    const PhysicsBody* body = target->object().get<PhysicsBody>();
    if (body && body->isKinematic()) return;
    const RouteGuide* guide = Engine::current().findOfType<RouteGuide>();
    if (!guide) return;
    Transform& bus = target->transform();
    // Without a pose the bus keeps its place, and the caller still resets the vehicle there.
    if (const auto pose = guide->rescuePose(bus.position())) {
        bus.setPosition(pose->position);
        bus.setRotation(pose->rotation);
    }
}

void VehicleStandardInput::moveCamera(float delta) {
    // A level without a driving camera controller has nothing to pull in.
    if (!cameradistance) return;
    float far = cameramaxval, near = cameraminval;
    if (const VehicleViewConfig* view =
            target ? target->object().get<VehicleViewConfig>() : nullptr) {
        far = view->viewDistance;
        // The scene's span is carried over to the bus's own distance: 10 and 7 give a span of 3,
        // so a viewDistance of 12 pulls in to 9, or to viewMinDistance if that is larger.
        near = std::max(far - (cameramaxval - cameraminval), view->viewMinDistance);
    }
    float& distance = cameradistance->smoothFollow.distance;
    if (isbrakecamera) distance -= kCameraPullRate * delta;
    // The lower limit applies with or without the brake, the upper one only without it. At
    // kCameraPullRate a span of 3 takes 5 seconds each way.
    distance = std::max(distance, near);
    if (!isbrakecamera) distance = std::min(distance + kCameraPullRate * delta, far);
}

void VehicleStandardInput::setBackLights(bool on) {
    // The pedals may be pressed while no bus is handed over; there are no lights to switch then.
    if (!target) return;
    Transform& body = childNamed(target->transform(), "body");
    Transform& holder = childNamed(body, "BackLightFlare");
    if (holder.childCount() == 0)
        throw std::runtime_error("\"" + pathOf(holder.object()) + "\" has no child flare");
    // The holder carries one flare and its first child another; both follow the same switch.
    flareOn(holder).setEnabled(on);
    flareOn(holder.child(0)).setEnabled(on);
}

}  // namespace busway
