#pragma once

#include <glm/glm.hpp>

#include "platform/core/Script.h"

namespace busway {

enum class CameraMode { SmoothFollow, DriverView, FrontView, Orbit };

// Behind the target at `distance` (horizontally) and `height` above it, easing round to its
// heading at `rotationDamping` and to its height at `heightDamping` (rates per second: the gap
// shrinks by e^(-rate x seconds), whatever the frame rate; 0 snaps). With followVelocity the
// heading is the way the target travels while it moves faster than 1 m/s, else the target's
// forward; travel backwards (against the forward) swings the camera round to look the way it
// goes only once it has lasted `reverseSwingAfter` seconds, so a short reverse keeps the view.
// With lineOfSight the camera comes in front of whatever solid collider (not the target's own
// body) stands between it and the target, at once, and eases back out once the view is clear.
// A height below minHeight (a trigger asking for the camera under the target) holds at
// minHeight, so the camera comes down but never looks up from the road at the target's floor.
struct SmoothFollowSettings {
    float distance = 10.0f;
    float height = 5.0f;
    float minHeight = 1.0f;
    float rotationDamping = 3.0f;
    float heightDamping = 2.0f;
    bool followVelocity = false;
    float reverseSwingAfter = 0.0f;
    bool lineOfSight = true;
};

// Around the target at `distance` (never nearer than minDistance), at least minHeight above it.
struct OrbitSettings {
    float distance = 10.0f;
    float minDistance = 4.0f;
    float minHeight = 1.0f;
};

// Places its object (the driving camera) after the frame's movement: following the target
// smoothly, sitting at the driver-view or front-view anchor's pose, or orbiting the target. With
// no target the camera stays where it is; a view mode whose anchor is missing follows smoothly.
// Damping runs on unscaled time, so the camera settles during the intro and pause (time scale
// 0), while the target's travel is measured in game time. Following or orbiting, it tells the
// Camera beside it how far ahead its target is (subjectDistance), so the renderer leaves out the
// lamp posts and trees that would stand in front of the bus.
//
// Scene fields: target (none), mode ("smoothFollow"; "driverView", "frontView", "orbit"),
// smoothFollow ({distance, height, minHeight, rotationDamping, heightDamping, followVelocity}, each
// optional), orbit ({distance, minDistance, minHeight}), driverView (none), frontView (none).
class VehicleCameraController : public Script {
    BUSWAY_COMPONENT(VehicleCameraController)

  public:
    static void describe(Describe<VehicleCameraController>& d);

    Ref<SceneObject> target;
    CameraMode mode = CameraMode::SmoothFollow;
    SmoothFollowSettings smoothFollow;
    OrbitSettings orbit;
    Ref<SceneObject> driverView;
    Ref<SceneObject> frontView;

    // Snaps behind the target (along its forward) with no easing in; nothing without a target.
    void resetCamera();
    // Turns the orbit round the target; the pitch stays within +-85 degrees.
    void orbitBy(float yawDegrees, float pitchDegrees);
    // The heading (degrees about Y, 0 = +Z) that smooth follow has eased to.
    float followYaw() const { return yaw_; }

    void onLateFrame() override;

  protected:
    void onEnable() override;

  private:
    void trackMotion(SceneObject& followed);
    float wantedYaw(const SceneObject& followed) const;
    void followSmoothly(const SceneObject& followed, float seconds);
    void placeInOrbit(const SceneObject& followed);
    void place(const glm::vec3& position, const glm::vec3& lookAt);
    // `wanted` pulled in front of anything solid on the way from `pivot`; `seconds` eases it
    // back out.
    glm::vec3 keepInSight(const SceneObject& followed, const glm::vec3& pivot,
                          const glm::vec3& wanted, float seconds);

    float yaw_ = 0.0f;
    float height_ = 0.0f;
    float orbitYaw_ = 0.0f;
    float orbitPitch_ = 20.0f;
    // The target's travel, measured from its pose between frames (physics steps do not land on
    // every frame, so the last measured velocity holds until it moves again or stands still).
    Ref<SceneObject> tracked_;
    glm::vec3 lastPosition_{0.0f};
    glm::vec3 velocity_{0.0f};
    float sinceMoved_ = 0.0f;
    // How long the target has travelled backwards without a break (game seconds).
    float reversingFor_ = 0.0f;
    // The share of the wanted distance the camera keeps for a clear view (1: all of it).
    float sightShare_ = 1.0f;
};

// The nearest a camera may come in front of what blocks its view (m), the nearest it comes to
// its target that way, and how fast it goes back out (share of the distance per second).
inline constexpr float kSightClearance = 0.4f;
inline constexpr float kSightMinDistance = 2.0f;
inline constexpr float kSightLetOutRate = 1.5f;

}  // namespace busway
