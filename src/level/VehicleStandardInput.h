#pragma once

#include "level/SteeringRate.h"
#include "platform/core/Script.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/vehicle/VehicleController.h"

namespace busway {

// What the pedals ask of a bus on one physics step.
struct PedalCommand {
    float throttle = 0.0f;
    float brake = 0.0f;
};

// The shared driving input: collects the on-screen pedals, the steering (buttons, wheel or tilt)
// and the reset button, and feeds them to the bus in use on every physics step. The steer buttons
// (and the keys that hold them) ease the steering in and out at `steeringRate`; the wheel and
// tilt steer as they are turned. A reset puts the bus back on the level's route when the level
// has a RouteGuide. It also pulls the driving camera in while the brake is held: from the bus's
// own view distance, by the scene's span from cameramaxval to cameraminval (those two values
// themselves for a bus without a view configuration).
class VehicleStandardInput : public Script {
    BUSWAY_COMPONENT(VehicleStandardInput)

    // The bus that receives the input; none applies nothing. Set by the vehicle manager.
    Ref<VehicleController> target;
    // One pedal value drives forward, brakes and reverses, depending on the bus's speed.
    bool continuousForwardAndReverse = true;
    // Positive accelerates, negative brakes or reverses.
    float MyRaceInput = 0.0f;
    // -1 full left, 1 full right.
    float MySteerInput = 0.0f;
    float myhandbrakeinput = 0.0f;
    // Where the steer buttons ask the steering to go, while they steer.
    float m_steerWanted = 0.0f;
    bool m_steerEasing = false;
    // Steering follows the device tilt. Lives as long as the process; every level clears it when
    // its input starts.
    static inline bool istilt = false;
    // The brake button is held: the camera pulls in.
    bool isbrakecamera = false;
    float cameramaxval = 10.0f;
    float cameraminval = 7.0f;
    // The camera whose smooth-follow distance the brake button changes; found when created.
    Ref<VehicleCameraController> cameradistance;
    // A vehicle reset is due on the next physics step.
    bool m_doReset = false;
    SteeringRate steeringRate;

    // Follow distance units per second, in and out.
    static constexpr float kCameraPullRate = 0.6f;

    void SetRaceInput(float race);
    void brakedown();
    void brakeup();
    void SetSteerInput(float steer);
    // A steer button held (-1 left, 1 right) or let go (0): the steering eases there.
    void SetSteerButton(float steer);
    void SetTilt();
    void ResetCar();

    // The continuous forward/reverse rule: `race` is the pedal value (-1..1), `forwardSpeed` the
    // bus's signed speed along its forward axis in m/s.
    static PedalCommand continuousPedals(float race, float forwardSpeed);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

    static void describe(Describe<VehicleStandardInput>& d);

  private:
    void moveCamera(float delta);
    void rescueToRoute();
    void setBackLights(bool on);
};

}  // namespace busway
