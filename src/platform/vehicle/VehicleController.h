#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Describe.h"
#include "platform/core/Script.h"

namespace busway {

class PhysicsBody;

// One raycast wheel. Its suspension hangs from `position` (vehicle-local, the top of its travel)
// straight down along the vehicle's up axis. In scene files a wheel is an object with these keys;
// the ones left out keep the defaults below.
struct VehicleWheel {
    // Spun, steered and moved with the suspension each step; may be none.
    Ref<SceneObject> visual;
    glm::vec3 position{0.0f};
    float radius = 0.5f;             // m
    float suspensionLength = 0.35f;  // m of travel, fully extended
    float springStiffness = 200000;  // N/m
    float damper = 18000;            // N per m/s
    // Of the controller's tyreGrip; twin tyres grip more than a single one, and a rear axle
    // that grips more than the front keeps a vehicle from spinning out at the limit.
    float grip = 1.0f;
    bool steered = false;
    bool driven = false;
    bool braked = true;
    bool handbraked = false;
};

template <>
struct FieldCodec<VehicleWheel> {
    static std::string label() { return "wheel object"; }
    static void read(VehicleWheel& out, const nlohmann::json& v, FieldReader& r);
    static void copy(VehicleWheel& to, const VehicleWheel& from, const CopyContext& c);
};

// What a wheel met at the last physics step.
struct WheelContact {
    bool grounded = false;
    float suspensionLength = 0.0f;  // m; fully extended when off the ground
    float load = 0.0f;              // N pressing the tyre on the ground
    float steerAngle = 0.0f;        // degrees, positive to the right
    float spinAngle = 0.0f;         // radians about the axle, growing when rolling forward
    glm::vec3 point{0.0f};          // world contact point, when grounded
};

// Drives a vehicle body on raycast wheels. It sits next to the object's PhysicsBody, and its
// onPhysicsStep adds the step's suspension, tyre, engine and brake forces before the world
// advances. Without a body it logs once and does nothing; a kinematic body gets no forces but
// its wheels still follow the ground.
//
// Each step: the step extensions run (inputs are already clamped, speed() is current); then per
// wheel a ray finds the ground, the spring and damper give the wheel's load (pressed along the
// ground's normal, and back onto a body it stands on), and an anti-roll bar moves load between
// the two wheels of an axle (same mount z, opposite sides). The tyre turns the load into grip:
// sideways a force growing with the slip angle up to `peakSlipAngle`; along the wheel the
// engine's pull, the brakes and rolling resistance; both together limited to `tyreGrip` x the
// wheel's `grip` x load. Brakes and rolling resistance never push a wheel past standstill, so a
// braked bus stands still, on slopes too.
//
// Scene fields are the public members below (SI units, angles in degrees); the defaults suit a
// 10 t city bus.
class VehicleController : public Script {
    BUSWAY_COMPONENT(VehicleController)

  public:
    static void describe(Describe<VehicleController>& d);

    std::vector<VehicleWheel> wheels;
    // Wheel lock at walking pace, narrowing linearly to `highSpeedSteerAngle` at
    // `highSpeedSteerSpeed` (m/s) and above; the wheels turn towards it at `steerRate` deg/s.
    float maxSteerAngle = 35.0f;
    float highSpeedSteerAngle = 7.0f;
    float highSpeedSteerSpeed = 20.0f;
    float steerRate = 90.0f;
    // The driven wheels share the pull: `engineForce` N pulling away, at most `enginePower` W at
    // speed, fading to nothing over the last 1 m/s before the governed speeds (m/s).
    float engineForce = 22000.0f;
    float enginePower = 190000.0f;
    float topSpeed = 22.5f;
    float reverseTopSpeed = 5.0f;
    // N shared by the braked / handbraked wheels at full pedal / lever.
    float brakeForce = 62000.0f;
    float handbrakeForce = 28000.0f;
    float tyreGrip = 0.85f;            // friction coefficient
    float peakSlipAngle = 7.0f;        // slip angle of full lateral grip
    float rollingResistance = 0.012f;  // fraction of the wheel load
    float airDrag = 3.1f;              // N per (m/s)^2
    float antiRollStiffness = 200000;  // N per m of difference in compression across an axle
    float resetHeight = 0.5f;          // m above the ground after resetVehicle()

    // Inputs, clamped when set (steer and throttle to -1..1, brake and handbrake to 0..1; NaN
    // reads as 0). Steer -1 is full left; a negative throttle drives backwards.
    void setSteer(float steer);
    void setThrottle(float throttle);
    void setBrake(float brake);
    void setHandbrake(float handbrake);
    float steer() const { return steer_; }
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float handbrake() const { return handbrake_; }

    // Signed forward speed in m/s: the body's velocity along the vehicle's forward axis.
    float speed() const;

    // Upright where it stands: heading kept, pitch and roll cleared, `resetHeight` above the
    // ground below it, at rest.
    void resetVehicle();

    // Runs every physics step before the step's forces are worked out. The owner of an extension
    // removes it (by the id returned) when it is disabled. A fault inside one is logged and the
    // step goes on.
    using StepExtension = std::function<void(VehicleController&)>;
    int addStepExtension(StepExtension extension);
    void removeStepExtension(int id);

    // One entry per wheel, from the last physics step.
    const std::vector<WheelContact>& wheelContacts() const { return contacts_; }

    void onPhysicsStep() override;

  private:
    struct Probe;

    void runStepExtensions();
    void turnWheels(float dt);
    std::vector<Probe> probeGround(const PhysicsBody& body);
    void applyForces(PhysicsBody& body, const std::vector<Probe>& probes, float dt);
    void shareAntiRoll(std::vector<Probe>& probes) const;
    float drivePull() const;
    void spinAndPlaceWheels(const std::vector<Probe>& probes, float dt);

    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float handbrake_ = 0.0f;
    float steerAngle_ = 0.0f;  // degrees the steered wheels point, chasing the input
    std::vector<WheelContact> contacts_;
    std::vector<float> spinRates_;  // rad/s per wheel
    std::vector<std::pair<int, StepExtension>> extensions_;
    int nextExtensionId_ = 1;
    bool reportedNoBody_ = false;
};

}  // namespace busway
