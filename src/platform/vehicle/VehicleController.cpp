/*
 * Moves a vehicle body on wheels that are rays and keeps the wheel visuals in step with it. A
 * physics step runs the extensions, turns the steering, casts a ray per wheel, turns the hits into
 * forces and last updates spin and visuals. The order matters: the probes need the new steering
 * angle, and the forces and the spin read the probes. Probes, contacts and spin rates are matched
 * to the wheels by index, so they must have the same length as the wheel list. The codec at the
 * top fills and copies that list for scene data.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace busway {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
// A positive turn about +X carries the top of the wheel from +Y towards +Z, so a growing spin
// angle looks like rolling forward.
constexpr glm::vec3 kAxle{1.0f, 0.0f, 0.0f};
constexpr float kTwoPi = 6.28318531f;

// Brakes and rolling resistance take this share of the wheel's speed away per step near
// standstill: all of it would overshoot, as the body also pitches and rolls about the contact.
constexpr float kHoldShare = 0.5f;
// Slip angles are taken against at least this forward speed, so a standing tyre grips like a
// damper instead of flipping between full left and full right grip.
constexpr float kSlipSpeedFloor = 3.0f;
// The governor fades the pull out over this last bit below the governed speed (m/s).
constexpr float kGovernorBand = 1.0f;
// Wheels sharing an axle have mounts this close along the vehicle (m).
constexpr float kAxleTolerance = 0.05f;
// resetVehicle() looks for the ground from this high above the vehicle's origin, this far down.
constexpr float kResetProbeLift = 1.0f;
// The ray starts 1 m above the origin, so it reaches 49 m below it.
constexpr float kResetProbeDepth = 50.0f;

// The one table of wheel keys: reading and the list in the error message both go through it, so a
// key added here is accepted and named at once. The visitor gets the member by reference, with its
// own type.
template <class F>
void forEachWheelKey(VehicleWheel& w, F&& visit) {
    visit("visual", w.visual);
    visit("position", w.position);
    visit("radius", w.radius);
    visit("suspensionLength", w.suspensionLength);
    visit("springStiffness", w.springStiffness);
    visit("damper", w.damper);
    visit("grip", w.grip);
    visit("steered", w.steered);
    visit("driven", w.driven);
    visit("braked", w.braked);
    visit("handbraked", w.handbraked);
}

std::string wheelKeyList() {
    // Only there to be visited; its values are not used.
    VehicleWheel probe;
    std::string list;
    forEachWheelKey(probe, [&](const char* name, auto&) {
        list += list.empty() ? "" : ", ";
        list += name;
    });
    return list;
}

// NaN is caught first because std::clamp would hand it back unchanged, and it would then stay in
// the steering angle and spread to the forces. Infinities end at the nearer bound.
float sanitized(float value, float low, float high) {
    return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}

}  // namespace

// A value that is not an object leaves the wheel as it was. Otherwise the wheel is first set back
// to its defaults, so a key left out does not keep an earlier value.
void FieldCodec<VehicleWheel>::read(VehicleWheel& out, const nlohmann::json& v, FieldReader& r) {
    if (!v.is_object()) return codec::wrongType(r, label(), v);
    out = VehicleWheel{};
    // Named, not bound: clang 14 cannot capture structured bindings in the lambda below.
    for (const auto& item : v.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        // Paired with the pop at the end of the pass, so the next key starts from the same level.
        r.pushKey(key);
        bool known = false;
        forEachWheelKey(out, [&](const char* name, auto& member) {
            if (key != name) return;
            known = true;
            // The member's type picks the codec; decltype gives a reference here, which has to be
            // stripped to name one.
            FieldCodec<std::remove_reference_t<decltype(member)>>::read(member, value, r);
        });
        if (!known)
            r.error("unknown wheel key \"" + key + "\" (a wheel has " + wheelKeyList() + ")");
        r.pop();
    }
}

void FieldCodec<VehicleWheel>::copy(VehicleWheel& to, const VehicleWheel& from,
                                    const CopyContext& c) {
    to = from;
    // The plain assignment leaves the visual referring to the source's object; the reference codec
    // then settles it with the copy's context. Another reference added to the wheel would need the
    // same treatment.
    FieldCodec<Ref<SceneObject>>::copy(to.visual, from.visual, c);
}

// One wheel's view of the ground during a step.
struct VehicleController::Probe {
    glm::vec3 mount{0.0f};
    bool grounded = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal = kUp;
    PhysicsBody* ground = nullptr;  // what it stands on, when that is a body
    // From the mount to the wheel's centre; stays at full travel when the ray finds nothing.
    float length = 0.0f;            // suspension length
    float compression = 0.0f;
    // Can be negative while the probes are being worked out, as the damper or the anti-roll share
    // may outweigh the spring; it is cut at 0 before the forces use it.
    float load = 0.0f;
    glm::vec3 along{0.0f};     // rolling direction in the ground plane
    glm::vec3 across{0.0f};    // to its right, in the ground plane
    glm::vec3 velocity{0.0f};  // of the tyre's contact over the ground
};

void VehicleController::describe(Describe<VehicleController>& d) {
    d.field("wheels", &VehicleController::wheels);
    d.field("maxSteerAngle", &VehicleController::maxSteerAngle);
    d.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
    d.field("highSpeedSteerSpeed", &VehicleController::highSpeedSteerSpeed);
    d.field("steerRate", &VehicleController::steerRate);
    d.field("engineForce", &VehicleController::engineForce);
    d.field("enginePower", &VehicleController::enginePower);
    d.field("topSpeed", &VehicleController::topSpeed);
    d.field("reverseTopSpeed", &VehicleController::reverseTopSpeed);
    d.field("brakeForce", &VehicleController::brakeForce);
    d.field("handbrakeForce", &VehicleController::handbrakeForce);
    d.field("tyreGrip", &VehicleController::tyreGrip);
    d.field("peakSlipAngle", &VehicleController::peakSlipAngle);
    d.field("rollingResistance", &VehicleController::rollingResistance);
    d.field("airDrag", &VehicleController::airDrag);
    d.field("antiRollStiffness", &VehicleController::antiRollStiffness);
    d.field("resetHeight", &VehicleController::resetHeight);
}

void VehicleController::setSteer(float steer) {
    steer_ = sanitized(steer, -1.0f, 1.0f);
}
void VehicleController::setThrottle(float throttle) {
    throttle_ = sanitized(throttle, -1.0f, 1.0f);
}
void VehicleController::setBrake(float brake) {
    brake_ = sanitized(brake, 0.0f, 1.0f);
}
void VehicleController::setHandbrake(float handbrake) {
    handbrake_ = sanitized(handbrake, 0.0f, 1.0f);
}

float VehicleController::speed() const {
    // This is the body's own velocity, not its velocity over the ground, so on a moving platform
    // it differs from what the tyres see. Without a body it is 0.
    const PhysicsBody* body = object().get<PhysicsBody>();
    return body ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
}

void VehicleController::resetVehicle() {
    Transform& t = transform();
    const glm::vec3 forward = t.forward();
    glm::vec3 heading(forward.x, 0.0f, forward.z);
    if (glm::length(heading) < 0.1f) {
        // Standing on its nose or its tail: the roof points the way it was heading.
        const glm::vec3 up = forward.y < 0.0f ? t.up() : -t.up();
        // With the forward axis this close to vertical the up axis is nearly level, so its flat
        // part is long enough to give a direction.
        heading = glm::vec3(up.x, 0.0f, up.z);
    }
    PhysicsBody* body = object().get<PhysicsBody>();
    glm::vec3 position = t.position();
    // The vehicle's own body is left out, or the ray could stop on it. With no ground in reach the
    // height stays as it is.
    const auto ground = Engine::current().system<PhysicsWorld>().raycast(
        position + kUp * kResetProbeLift, -kUp, kResetProbeDepth, body);
    if (ground) position.y = ground->point.y + resetHeight;

    t.setPosition(position);
    // Yaw about Y with 0 at +Z: a heading of (1, 0, 0) gives 90 degrees. Only the ratio counts, so
    // the heading need not be of unit length.
    t.setRotation(glm::angleAxis(std::atan2(heading.x, heading.z), kUp));
    if (body) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    // The inputs are kept: a steer still held turns the wheels out again from straight ahead at
    // the next step.
    steerAngle_ = 0.0f;
    std::fill(spinRates_.begin(), spinRates_.end(), 0.0f);
}

int VehicleController::addStepExtension(StepExtension extension) {
    // Ids count up from 1 and are not handed out again, so removing one twice cannot hit a later
    // extension.
    const int id = nextExtensionId_++;
    extensions_.emplace_back(id, std::move(extension));
    return id;
}

void VehicleController::removeStepExtension(int id) {
    std::erase_if(extensions_, [id](const auto& entry) { return entry.first == id; });
}

void VehicleController::runStepExtensions() {
    // A copy, as an extension may add or remove extensions; one removed meanwhile is skipped.
    const auto running = extensions_;
    // Checked against the live list before each call. An extension added during this pass is not
    // in the copy and first runs at the next step.
    for (const auto& [id, step] : running) {
        const bool stillThere =
            std::any_of(extensions_.begin(), extensions_.end(),
                        [id = id](const auto& entry) { return entry.first == id; });
        const auto& extension = step;  // a binding clang 14 can capture
        if (stillThere) Engine::current().guard(*this, "step extension", [&] { extension(*this); });
    }
}

void VehicleController::onPhysicsStep() {
    runStepExtensions();
    PhysicsBody* body = object().get<PhysicsBody>();
    if (!body) {
        if (!reportedNoBody_)
            Log::error("VehicleController on \"" + pathOf(object()) +
                       "\": no PhysicsBody on the same object, so nothing drives it");
        reportedNoBody_ = true;
        return;
    }
    const float dt = Time::fixedDelta();
    // The wheel list may have changed since the last step. Entries that remain keep their spin;
    // new ones start at rest.
    contacts_.resize(wheels.size());
    spinRates_.resize(wheels.size(), 0.0f);

    turnWheels(dt);
    std::vector<Probe> probes = probeGround(*body);
    if (!body->isKinematic()) applyForces(*body, probes, dt);
    spinAndPlaceWheels(probes, dt);
}

void VehicleController::turnWheels(float dt) {
    // At 10 m/s with the defaults the fade is 0.5 and the lock 21 degrees. Reversing narrows it as
    // well, and a speed setting of 0 or less means the narrow lock throughout, without a division
    // by zero.
    const float fade =
        highSpeedSteerSpeed > 0.0f ? std::min(std::abs(speed()) / highSpeedSteerSpeed, 1.0f) : 1.0f;
    const float target = steer_ * glm::mix(maxSteerAngle, highSpeedSteerAngle, fade);
    // A negative rate would give the clamp below crossed bounds, which is undefined; as 0 it just
    // holds the angle.
    const float turn = std::max(steerRate, 0.0f) * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -turn, turn);
}

std::vector<VehicleController::Probe> VehicleController::probeGround(const PhysicsBody& body) {
    const Transform& t = transform();
    const glm::quat rotation = t.rotation();
    const glm::vec3 up = rotation * kUp;
    const PhysicsWorld& world = Engine::current().system<PhysicsWorld>();

    std::vector<Probe> probes(wheels.size());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const VehicleWheel& wheel = wheels[i];
        Probe& p = probes[i];
        p.mount = t.transformPoint(wheel.position);
        p.length = wheel.suspensionLength;
        // The ray ends where the tyre's underside is at full extension, 0.85 m below the mount by
        // default. A miss keeps the probe's defaults: full length, no compression, no load.
        const auto hit = world.raycast(p.mount, -up, wheel.suspensionLength + wheel.radius, &body);
        if (!hit) continue;

        p.grounded = true;
        p.point = hit->point;
        p.normal = hit->normal;
        p.ground = hit->body;
        // With the defaults a hit at 0.7 m gives a length of 0.2 m and a compression of 0.15 m. A
        // hit nearer than the radius counts as length 0, so compression never exceeds the travel.
        p.length = std::clamp(hit->distance - wheel.radius, 0.0f, wheel.suspensionLength);
        p.compression = wheel.suspensionLength - p.length;

        const float steer = wheel.steered ? glm::radians(steerAngle_) : 0.0f;
        const glm::vec3 heading = rotation * (glm::angleAxis(steer, kUp) * kForward);
        // Laid into the ground plane, so that pull and braking do not press into a slope or lift
        // off it. If the wheel points almost along the normal nothing is left to normalize, and
        // the raw heading serves.
        const glm::vec3 flat = heading - p.normal * glm::dot(heading, p.normal);
        p.along = glm::length(flat) > 1e-4f ? glm::normalize(flat) : heading;
        p.across = glm::cross(p.normal, p.along);
        p.velocity = body.pointVelocity(p.point);
        // Measured against the ground body, so a vehicle riding along on a moving one counts as
        // standing and its brakes hold it there.
        if (p.ground) p.velocity -= p.ground->pointVelocity(p.point);
        // A compression of 0.15 m gives 30000 N; rising at 0.1 m/s takes 1800 N off that, sinking
        // adds as much.
        p.load = wheel.springStiffness * p.compression - wheel.damper * glm::dot(p.velocity, up);
    }
    // Shared before the cut at 0: a wheel at -1000 N given 3000 N ends at 2000 N, where cutting
    // first would leave it 3000 N.
    shareAntiRoll(probes);
    for (Probe& p : probes)
        p.load = std::max(p.load, 0.0f);  // a tyre cannot pull the ground
    return probes;
}

void VehicleController::shareAntiRoll(std::vector<Probe>& probes) const {
    std::vector<bool> paired(wheels.size(), false);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        for (std::size_t j = i + 1; j < wheels.size() && !paired[i]; ++j) {
            const glm::vec3 a = wheels[i].position, b = wheels[j].position;
            // A wheel joins one pair at most, the first match in list order; one mounted on the
            // centre line (x = 0) joins none.
            if (paired[j] || std::abs(a.z - b.z) > kAxleTolerance || a.x * b.x >= 0.0f) continue;
            paired[i] = paired[j] = true;
            // The more compressed side is pushed up and the other pulled down: less roll.
            const float shift = antiRollStiffness * (probes[i].compression - probes[j].compression);
            // Compressions of 0.15 m and 0.10 m shift 10000 N by default. A wheel in the air takes
            // no share, though its compression of 0 still counts towards the other side's.
            if (probes[i].grounded) probes[i].load += shift;
            if (probes[j].grounded) probes[j].load -= shift;
        }
    }
}

float VehicleController::drivePull() const {
    if (throttle_ == 0.0f) return 0.0f;
    const bool forward = throttle_ > 0.0f;
    // Speed in the direction the throttle asks for; negative while the vehicle still rolls the
    // other way, when the full engine force applies.
    const float along = forward ? speed() : -speed();
    const float governed = forward ? topSpeed : reverseTopSpeed;
    const float governor = std::clamp((governed - along) / kGovernorBand, 0.0f, 1.0f);
    float pull = engineForce;
    // Power is force times speed, so with the defaults the limit takes over above about 8.6 m/s;
    // at 10 m/s it leaves 19000 N. The check also keeps a standstill from dividing by zero.
    if (along > 0.0f) pull = std::min(pull, enginePower / along);
    return throttle_ * pull * governor;
}

void VehicleController::applyForces(PhysicsBody& body, const std::vector<Probe>& probes, float dt) {
    int grounded = 0, driven = 0, braked = 0, handbraked = 0;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // Mass is shared among the wheels on the ground, but pull and brakes among all that are
        // fitted for them: the share of a driven wheel in the air is lost, not passed on.
        grounded += probes[i].grounded;
        driven += wheels[i].driven;
        braked += wheels[i].braked;
        handbraked += wheels[i].handbraked;
    }

    // A body without gravity must count none here, or the holding forces would push against a pull
    // that is not there.
    const glm::vec3 gravity =
        body.useGravity() ? Engine::current().system<PhysicsWorld>().gravity() : glm::vec3(0.0f);
    const float massShare = grounded ? body.mass() / static_cast<float>(grounded) : 0.0f;
    const float pull = driven ? drivePull() / static_cast<float>(driven) : 0.0f;
    const float brakeShare = braked ? brake_ * brakeForce / static_cast<float>(braked) : 0.0f;
    const float handbrakeShare =
        handbraked ? handbrake_ * handbrakeForce / static_cast<float>(handbraked) : 0.0f;
    // Kept above 0 because the slip is divided by it.
    const float peakSlip = glm::radians(std::max(peakSlipAngle, 0.1f));

    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const VehicleWheel& wheel = wheels[i];
        const Probe& p = probes[i];
        if (!p.grounded) continue;
        const float rolling = glm::dot(p.velocity, p.along);
        const float sliding = glm::dot(p.velocity, p.across);
        const float drive = wheel.driven ? pull : 0.0f;
        const float resist = rollingResistance * p.load + (wheel.braked ? brakeShare : 0.0f) +
                             (wheel.handbraked ? handbrakeShare : 0.0f);
        // What would bring this wheel's share of the bus to rest against gravity.
        const float hold =
            -(kHoldShare * rolling / dt + glm::dot(gravity, p.along)) * massShare - drive;
        // With 2500 kg on the wheel, 0.02 s steps and no slope or drive, rolling at 0.1 m/s asks
        // for 6250 N, within the 15500 N of a full brake shared by four wheels, so it is met in
        // full. At 10 m/s it would ask for 625000 N and gets only the resistance there is.
        float longitudinal = drive + std::clamp(hold, -resist, resist);

        // Sideways the tyre grips with its slip angle; standing, it also holds the bus's share
        // of the pull down a cross slope, which slip alone would only meet by creeping.
        const float slip = std::atan2(sliding, std::max(std::abs(rolling), kSlipSpeedFloor));
        // Fades the slope hold out as the wheel picks up speed: 1 at rest, 0.5 at 1.5 m/s, 0 from
        // 3 m/s.
        const float standing = std::max(1.0f - std::abs(rolling) / kSlipSpeedFloor, 0.0f);
        const float limit = tyreGrip * wheel.grip * p.load;
        // Half the peak slip angle gives half the limit, against the slide; beyond the peak the
        // force stays level.
        float lateral = -limit * std::clamp(slip / peakSlip, -1.0f, 1.0f) -
                        standing * glm::dot(gravity, p.across) * massShare;

        const float demand = std::hypot(longitudinal, lateral);
        // Both parts shrink by one factor, which keeps the force's direction: 20000 N along and
        // 15000 N across ask for 25000 N, and a limit of 20000 N leaves 16000 and 12000. An
        // unloaded tyre has a limit of 0 and passes nothing on.
        if (demand > limit) {
            longitudinal *= limit / demand;
            lateral *= limit / demand;
        }

        const glm::vec3 force = p.normal * p.load + p.along * longitudinal + p.across * lateral;
        body.addForceAtPosition(force, p.point);
        // The equal and opposite force on a body underfoot; a kinematic one is not pushed.
        if (p.ground && !p.ground->isKinematic()) p.ground->addForceAtPosition(-force, p.point);
    }

    const glm::vec3 velocity = body.velocity();
    // Length times vector grows with the square of the speed and already points along the travel,
    // so standing still needs no special case. At 20 m/s it is 1240 N by default, wheels on the
    // ground or not.
    body.addForce(-airDrag * glm::length(velocity) * velocity);
}

void VehicleController::spinAndPlaceWheels(const std::vector<Probe>& probes, float dt) {
    const glm::quat rotation = transform().rotation();
    const glm::vec3 up = rotation * kUp;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const VehicleWheel& wheel = wheels[i];
        const Probe& p = probes[i];
        WheelContact& contact = contacts_[i];
        // On the ground a wheel rolls with it (a pulled handbrake locks it); in the air it
        // keeps turning as it was.
        if (p.grounded) {
            // Locks from half lever on. This only stops the visible spin; the braking was worked
            // out in applyForces, which does not read the spin rates.
            const bool locked = wheel.handbraked && handbrake_ >= 0.5f;
            spinRates_[i] = locked || wheel.radius <= 0.0f
                                ? 0.0f
                                : glm::dot(p.velocity, p.along) / wheel.radius;
        }
        // Wrapped so that the angle stays small enough for a float to resolve. fmod keeps the
        // sign, so rolling backwards runs down towards minus one turn.
        contact.spinAngle = std::fmod(contact.spinAngle + spinRates_[i] * dt, kTwoPi);
        contact.grounded = p.grounded;
        contact.suspensionLength = p.length;
        contact.load = p.grounded ? p.load : 0.0f;
        contact.steerAngle = wheel.steered ? steerAngle_ : 0.0f;
        contact.point = p.point;

        SceneObject* visual = wheel.visual.get();
        if (!visual) continue;
        visual->transform().setPosition(p.mount - up * p.length);
        // Applied from the right: spin about the axle, then steer about the vehicle's up, then the
        // vehicle's own rotation. Spin and steer swapped would leave the axle pointing straight
        // across while the wheel is steered.
        visual->transform().setRotation(rotation *
                                        glm::angleAxis(glm::radians(contact.steerAngle), kUp) *
                                        glm::angleAxis(contact.spinAngle, kAxle));
    }
}

}  // namespace busway
