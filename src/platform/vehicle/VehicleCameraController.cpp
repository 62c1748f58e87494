/*
 * Places the camera once per late frame, on or around a followed target. The target's motion is
 * measured first, then the mode decides: copy the drawn pose of a driver or front anchor, stand in
 * orbit, or ease along behind, which is also what happens when the chosen anchor is missing. The
 * eased yaw, height and line-of-sight share carry over between frames, and resetCamera() sets them
 * without easing. The templates at the top read the two settings groups from JSON through tables
 * of named members.
 */
#include "platform/vehicle/VehicleCameraController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneGather.h"
#include "platform/ui/ChoiceCodec.h"

namespace busway {

template <>
struct Choices<CameraMode> {
    static constexpr std::array<std::string_view, 4> names{"smoothFollow", "driverView",
                                                           "frontView", "orbit"};
};
template <>
struct FieldCodec<CameraMode> : ChoiceCodec<CameraMode> {};

namespace {

// One row of a settings table: a JSON key and the member it fills. M differs from row to row, so a
// table is a tuple walked with std::apply rather than an array.
template <class S, class M>
struct GroupMember {
    const char* name;
    M S::*pointer;
};

// A settings group written as an object ({"distance": 8, "height": 3}); members left out keep
// their defaults and a misspelt one is reported where it was written.
template <class S>
struct GroupCodec : PlainCopy<S> {
    static void read(S& out, const nlohmann::json& v, FieldReader& r) {
        // A value of the wrong kind is reported once and leaves the settings as they were.
        if (!v.is_object()) return codec::wrongType(r, FieldCodec<S>::label(), v);
        // Named, not bound: clang 14 cannot capture structured bindings in the lambda below.
        for (const auto& item : v.items()) {
            const std::string& key = item.key();
            const nlohmann::json& value = item.value();
            // Paired with the pop at the end of the loop body, so errors raised in between carry
            // this key in their path.
            r.pushKey(key);
            const bool known = std::apply(
                [&](const auto&... member) {
                    // The fold over || stops at the first member whose name matches and yields
                    // false if none does.
                    return (readIfNamed(out, key, value, r, member) || ...);
                },
                FieldCodec<S>::members());
            if (!known)
                r.error("unknown key \"" + key + "\" in the " + FieldCodec<S>::label() + " (" +
                        memberNames() + ")");
            r.pop();
        }
    }

  private:
    static std::string memberNames() {
        return std::apply(
            [](const auto&... member) {
                // The comma goes in front of each name but the first, giving for example
                // "distance, minDistance, minHeight".
                std::string names;
                ((names += (names.empty() ? "" : ", ") + std::string(member.name)), ...);
                return names;
            },
            FieldCodec<S>::members());
    }
    template <class M>
    static bool readIfNamed(S& out, const std::string& key, const nlohmann::json& v, FieldReader& r,
                            const GroupMember<S, M>& member) {
        if (key != member.name) return false;
        FieldCodec<M>::read(out.*member.pointer, v, r);
        // True means the name matched, even if the value could not be read, so a bad value is not
        // reported as an unknown key as well.
        return true;
    }
};

}  // namespace

template <>
struct FieldCodec<SmoothFollowSettings> : GroupCodec<SmoothFollowSettings> {
    using S = SmoothFollowSettings;
    static std::string label() { return "smooth-follow settings"; }
    // A setting has to be listed here to be readable; a key missing from the table is reported as
    // unknown.
    static auto members() {
        return std::tuple{GroupMember<S, float>{"distance", &S::distance},
                          GroupMember<S, float>{"height", &S::height},
                          GroupMember<S, float>{"minHeight", &S::minHeight},
                          GroupMember<S, float>{"rotationDamping", &S::rotationDamping},
                          GroupMember<S, float>{"heightDamping", &S::heightDamping},
                          GroupMember<S, bool>{"followVelocity", &S::followVelocity},
                          GroupMember<S, float>{"reverseSwingAfter", &S::reverseSwingAfter},
                          GroupMember<S, bool>{"lineOfSight", &S::lineOfSight}};
    }
};

template <>
struct FieldCodec<OrbitSettings> : GroupCodec<OrbitSettings> {
    using S = OrbitSettings;
    static std::string label() { return "orbit settings"; }
    static auto members() {
        return std::tuple{GroupMember<S, float>{"distance", &S::distance},
                          GroupMember<S, float>{"minDistance", &S::minDistance},
                          GroupMember<S, float>{"minHeight", &S::minHeight}};
    }
};

namespace {

// Below this the target counts as standing (m/s), and it has stood after this long unmoved.
constexpr float kMinFollowSpeed = 1.0f;
constexpr float kStandsAfterSeconds = 0.1f;
// A position change no longer than this (m) counts as standing still.
constexpr float kMoveEpsilon = 1e-4f;
// Short of 90, where the orbiting camera would be straight above the target and place() could
// derive no rotation.
constexpr float kMaxOrbitPitch = 85.0f;
// How far short of the target the camera's clear line of sight ends (m).
constexpr float kSubjectMargin = 2.0f;

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// How far above the target smooth follow wants the camera.
float followHeight(const SmoothFollowSettings& settings) {
    return std::max(settings.height, settings.minHeight);
}

glm::quat yawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

// Frame-rate independent easing: the gap closes by the same share per second at any frame rate.
float approach(float current, float wanted, float rate, float seconds) {
    // A rate of zero or less turns easing off: the wanted value is taken at once, whatever the
    // time step.
    if (rate <= 0.0f) return wanted;
    // With rate 3, a gap of 10 shrinks to about 7.4 after 0.1 s, in one step or in two of 0.05 s.
    // Zero seconds leave the current value as it is.
    return wanted + (current - wanted) * std::exp(-rate * seconds);
}

float approachAngle(float current, float wanted, float rate, float seconds) {
    // From 350 to 10 the plain difference is -340, but the remainder is 20, so the angle eases up
    // towards 370 instead of turning nearly all the way back.
    const float gap = std::remainder(wanted - current, 360.0f);  // the short way round
    return approach(current, current + gap, rate, seconds);
}

// The renderer draws a body between its physics ticks; following that pose rather than the
// last tick's keeps the camera and the bus moving together on every frame.
DrawnPose drawn(const SceneObject& object) {
    return drawnPose(object, Engine::current().interpolationAlpha());
}

// The body the followed object rides on (a camera pivot under a bus): its colliders never block
// the view of it.
const PhysicsBody* bodyOf(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* body = t->object().get<PhysicsBody>()) return body;
    return nullptr;
}

float yawOf(const glm::vec3& direction, float fallback) {
    const glm::vec2 flat{direction.x, direction.z};
    if (glm::dot(flat, flat) < 1e-8f) return fallback;  // straight up or down: no heading
    // Zero is along +z and 90 along +x, which matches yawRotation() turning +z about the up axis.
    return glm::degrees(std::atan2(flat.x, flat.y));
}

}  // namespace

void VehicleCameraController::describe(Describe<VehicleCameraController>& d) {
    d.field("target", &VehicleCameraController::target);
    d.field("mode", &VehicleCameraController::mode);
    d.field("smoothFollow", &VehicleCameraController::smoothFollow);
    d.field("orbit", &VehicleCameraController::orbit);
    d.field("driverView", &VehicleCameraController::driverView);
    d.field("frontView", &VehicleCameraController::frontView);
    d.method("resetCamera", &VehicleCameraController::resetCamera);
}

void VehicleCameraController::onEnable() {
    // Ease on from wherever the camera is (an intro animation hands over without a jump).
    yaw_ = yawOf(transform().forward(), 0.0f);
    height_ = transform().position().y;
    orbitYaw_ = yaw_;
}

void VehicleCameraController::resetCamera() {
    SceneObject* followed = target.get();
    if (!followed) return;
    // Marks the target as known, so the next trackMotion() does not start over with it.
    tracked_ = followed;
    lastPosition_ = followed->transform().position();
    velocity_ = glm::vec3(0.0f);
    sinceMoved_ = 0.0f;
    reversingFor_ = 0.0f;
    // Starts from the full distance; an obstacle still shortens it in the same call, since
    // keepInSight() pulls in without easing.
    sightShare_ = 1.0f;
    // Comes after velocity_ and reversingFor_ are cleared, because wantedYaw() reads both; with no
    // velocity it returns the way the target faces.
    yaw_ = wantedYaw(*followed);
    height_ = lastPosition_.y + followHeight(smoothFollow);
    orbitYaw_ = yaw_;
    // Zero seconds keep the values just set and merely place the camera. In another mode the next
    // late frame places it anew.
    followSmoothly(*followed, 0.0f);
}

void VehicleCameraController::orbitBy(float yawDegrees, float pitchDegrees) {
    // Wraps the yaw into -180 to 180, so 170 plus 20 becomes -170 and long turning does not build
    // up a large angle.
    orbitYaw_ = std::remainder(orbitYaw_ + yawDegrees, 360.0f);
    orbitPitch_ = std::clamp(orbitPitch_ + pitchDegrees, -kMaxOrbitPitch, kMaxOrbitPitch);
}

void VehicleCameraController::onLateFrame() {
    SceneObject* followed = target.get();
    if (!followed) return;
    // Runs in all modes, so the velocity and reversing time are current when the mode changes to
    // smooth follow.
    trackMotion(*followed);
    SceneObject* anchor = mode == CameraMode::DriverView  ? driverView.get()
                          : mode == CameraMode::FrontView ? frontView.get()
                                                          : nullptr;
    if (anchor) {
        if (auto* camera = object().get<Camera>()) camera->subjectDistance = 0.0f;
        const DrawnPose pose = drawn(*anchor);
        transform().setPosition(pose.position);
        transform().setRotation(pose.rotation);
    } else if (mode == CameraMode::Orbit) {
        placeInOrbit(*followed);
    } else {
        // Eases on unscaled time, unlike the motion tracking, so the camera still settles while
        // the game clock is slowed or stopped.
        followSmoothly(*followed, Time::unscaledDelta());
    }
}

void VehicleCameraController::trackMotion(SceneObject& followed) {
    const glm::vec3 position = followed.transform().position();
    if (tracked_.get() != &followed) {  // a new target starts out standing
        tracked_ = &followed;
        lastPosition_ = position;
        velocity_ = glm::vec3(0.0f);
        sinceMoved_ = 0.0f;
        reversingFor_ = 0.0f;
        return;
    }
    // The position may stay the same for several frames between physics ticks. Time adds up until
    // it changes, so a move of 0.4 m seen after two frames of 0.01 s gives 20 m/s rather than 40,
    // and the velocity is not zeroed in the frames between.
    sinceMoved_ += Time::delta();
    const glm::vec3 moved = position - lastPosition_;
    if (glm::dot(moved, moved) > kMoveEpsilon * kMoveEpsilon) {
        // Moved by code with the clock stopped: a jump, not travel.
        if (sinceMoved_ > 0.0f) velocity_ = moved / sinceMoved_;
        lastPosition_ = position;
        sinceMoved_ = 0.0f;
    } else if (sinceMoved_ > kStandsAfterSeconds) {
        velocity_ = glm::vec3(0.0f);
    }
    const glm::vec3 forward = drawn(followed).rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec2 flatVelocity{velocity_.x, velocity_.z};
    // Reversing means moving over the ground faster than kMinFollowSpeed with a velocity that
    // points against the facing direction.
    const bool backwards =
        glm::dot(flatVelocity, flatVelocity) > kMinFollowSpeed * kMinFollowSpeed &&
        glm::dot(flatVelocity, glm::vec2(forward.x, forward.z)) < 0.0f;
    // Falls back to exactly zero as soon as the target stops reversing; wantedYaw() takes zero to
    // mean that it is not.
    reversingFor_ = backwards ? reversingFor_ + Time::delta() : 0.0f;
}

float VehicleCameraController::wantedYaw(const SceneObject& followed) const {
    const glm::vec2 flatVelocity{velocity_.x, velocity_.z};
    const bool travelling =
        glm::dot(flatVelocity, flatVelocity) > kMinFollowSpeed * kMinFollowSpeed;
    // Holds the camera behind the target during a short reverse. With reverseSwingAfter at 1, the
    // first second of backing up still uses the facing direction, and after that the camera swings
    // round to look along the travel.
    const bool swung = reversingFor_ == 0.0f || reversingFor_ >= smoothFollow.reverseSwingAfter;
    if (smoothFollow.followVelocity && travelling && swung) return yawOf(velocity_, yaw_);
    return yawOf(drawn(followed).rotation * glm::vec3(0.0f, 0.0f, 1.0f), yaw_);
}

void VehicleCameraController::followSmoothly(const SceneObject& followed, float seconds) {
    const glm::vec3 pivot = drawn(followed).position;
    yaw_ = approachAngle(yaw_, wantedYaw(followed), smoothFollow.rotationDamping, seconds);
    height_ = approach(height_, pivot.y + followHeight(smoothFollow), smoothFollow.heightDamping,
                       seconds);
    glm::vec3 position = pivot + yawRotation(yaw_) * glm::vec3(0.0f, 0.0f, -smoothFollow.distance);
    // The height has its own easing and rate, so it replaces the one taken from the pivot.
    position.y = height_;
    place(smoothFollow.lineOfSight ? keepInSight(followed, pivot, position, seconds) : position,
          pivot);
}

glm::vec3 VehicleCameraController::keepInSight(const SceneObject& followed, const glm::vec3& pivot,
                                               const glm::vec3& wanted, float seconds) {
    const PhysicsWorld* world = Engine::current().findSystem<PhysicsWorld>();
    const glm::vec3 gap = wanted - pivot;
    const float length = glm::length(gap);
    // Also keeps the division by length below away from zero.
    if (!world || length < 1e-3f) return wanted;
    float clear = 1.0f;
    // The ray runs from the target out to the wanted spot, ignoring the target's own body. A gap
    // of 10 with a hit at 6 and a clearance of, say, 0.5 gives a share of 0.55. The lower limit is
    // capped at the gap's length, so it cannot push the share above 1.
    if (auto hit = world->raycast(pivot, gap / length, length, bodyOf(followed)))
        clear =
            std::max(hit->distance - kSightClearance, std::min(kSightMinDistance, length)) / length;
    // Pulling in happens at once, so the camera does not linger behind an obstacle; moving back
    // out is eased.
    sightShare_ =
        clear < sightShare_ ? clear : approach(sightShare_, clear, kSightLetOutRate, seconds);
    return pivot + gap * sightShare_;
}

void VehicleCameraController::placeInOrbit(const SceneObject& followed) {
    const glm::vec3 pivot = drawn(followed).position;
    const float distance = std::max(orbit.distance, orbit.minDistance);
    const glm::quat turn =
        yawRotation(orbitYaw_) * glm::angleAxis(glm::radians(orbitPitch_), glm::vec3(1, 0, 0));
    // Positive pitch raises the camera: at distance 10 and pitch 30 it stands 5 above the pivot
    // and about 8.7 behind it.
    glm::vec3 position = pivot + turn * glm::vec3(0.0f, 0.0f, -distance);
    // Lifts the height alone, so at low or negative pitch the distance to the pivot can differ
    // from the one set.
    position.y = std::max(position.y, pivot.y + orbit.minHeight);
    place(position, pivot);
}

void VehicleCameraController::place(const glm::vec3& position, const glm::vec3& lookAt) {
    transform().setPosition(position);
    // Short of the subject itself, so its own small parts (wheels) still draw.
    if (auto* camera = object().get<Camera>())
        camera->subjectDistance = std::max(glm::distance(position, lookAt) - kSubjectMargin, 0.0f);
    const glm::vec3 view = lookAt - position;
    // Straight above or below the target the view has no up: keep the last rotation.
    const glm::vec3 side = glm::cross(kUp, view);
    // Holds too when the camera sits right on the target, where normalizing the view would divide
    // by zero.
    if (glm::dot(side, side) < 1e-8f) return;
    // The left-handed form points the rotation's +z at the target, in line with the +z forward
    // used in the rest of the code here.
    transform().setRotation(glm::quatLookAtLH(glm::normalize(view), kUp));
}

}  // namespace busway
