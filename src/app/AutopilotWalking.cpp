/*
 * Steers a character on foot to a target by dragging one finger on the on-screen joystick.
 * walkWithJoystick resolves the target, checks that a walker and a stick exist, and hands them to
 * a Walk, which plans its path once on construction. Its run loop then tests for arrival and
 * trouble, moves the finger and lets the caller play one frame, over and over. The finger is
 * lifted however the loop ends.
 */
#include "app/AutopilotWalking.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AutopilotPath.h"
#include "app/Fingers.h"
#include "app/PilotTime.h"
#include "missions/JoystickWalker.h"
#include "missions/PlayerSitInCar.h"
#include "missions/TrafficStop.h"
#include "platform/character/CharacterMover.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/vehicle/VehicleController.h"

namespace busway {
// Named, not anonymous: the unity build puts this file beside the driving autopilot's constants.
namespace walking {

using namespace autopilot;

// The walker aims this far (m) ahead of its place on the way.
constexpr float kLookAhead = 1.5f;
// How far (m) beyond the progress so far the walker's place is looked for, so a later stretch
// passing close by is not jumped to.
constexpr float kProjectionReach = 5.0f;
// The stick's reach as a share of its radius: full pace, and the least near the target.
constexpr float kFullPush = 0.95f;
constexpr float kSlowPush = 0.4f;
// Closer than this (m) to the target the walker slows down.
constexpr float kSlowDistance = 1.5f;
// The time bound: the way at this pace, three times over, and never below kMinSeconds.
constexpr double kBoundSpeed = 1.5;
// With these numbers a 30 m way gets 20 s times 3, so 60 s; ways under 10 m get the minimum.
constexpr double kBoundFactor = 3.0;
constexpr double kMinSeconds = 20.0;
// Frames between looks at whether the joystick can still be held.
constexpr std::int64_t kLookEvery = 10;

// The children's order is the walking order. Without a "WalkRoute" the list is empty and the path
// goes straight at the target.
std::vector<Ground> walkPoints(const Engine& engine) {
    std::vector<Ground> points;
    if (SceneObject* route = engine.find("WalkRoute"))
        for (std::size_t i = 0; i < route->transform().childCount(); ++i)
            points.push_back(ground(route->transform().child(i).position()));
    return points;
}

// The walking character that is out: the first active one.
CharacterMover* activeWalker(const Engine& engine) {
    for (JoystickWalker* walker : engine.findAllOfType<JoystickWalker>())
        if (auto* mover = walker->object().get<CharacterMover>()) return mover;
    return nullptr;
}

// The enter button of a walker: its reach's (PlayerSitInCar) button.
Ref<SceneObject> enterButtonOf(const CharacterMover& walker) {
    const auto* reach = walker.object().getInChildren<PlayerSitInCar>();
    return reach ? reach->enterCarButton : Ref<SceneObject>{};
}

class Walk {
  public:
    // The initialisers call here(), heading() and goal(), which read walker_, target_ and box_,
    // and time_ needs path_'s length, so the members must stay declared in this order.
    Walk(Engine& engine, Fingers& fingers, CharacterMover& walker, Joystick& stick,
         SceneObject& target)
        : engine_(engine),
          fingers_(fingers),
          walker_(&walker),
          stick_(&stick),
          target_(&target),
          box_(target.get<BoxCollider>()),
          enterButton_(target.get<VehicleController>() ? enterButtonOf(walker)
                                                       : Ref<SceneObject>{}),
          points_(walkPoints(engine)),
          path_(Path::toTarget(points_, here(), heading(), goal())),
          time_(path_.length(), kBoundSpeed, kBoundFactor, kMinSeconds) {}

    PilotOutcome run(const std::function<bool()>& frame) {
        PilotOutcome outcome;
        while (true) {
            // Tested first, because arrived() and stuck() read the walker's position.
            if (!walker_ || !walker_->object().activeInHierarchy()) {
                outcome.failure = "the walker went away";
                break;
            }
            if (arrived()) {
                outcome.arrived = true;
                break;
            }
            outcome.failure = time_.overrun(stuck());
            // The stick is looked at on the first round, before push() first touches it, then
            // every tenth round, and on any round with no finger down.
            if (outcome.failure.empty() && (frames_++ % kLookEvery == 0 || finger_ < 0))
                outcome.failure = problem();
            if (!outcome.failure.empty()) break;
            push();
            // Leaves both arrived and failure unset, which tells the caller that the frames
            // stopped rather than that the walk failed.
            if (!frame()) break;
            time_.observe(engine_.clock());
        }
        letGo();
        return outcome;
    }

  private:
    Ground here() const { return ground(walker_->transform().position()); }
    Ground heading() const {
        const Ground forward = ground(walker_->transform().forward());
        const float length = glm::length(forward);
        // A character facing almost straight up or down has no usable ground direction; +Z stands
        // in and avoids a division by nearly zero.
        return length > 1e-4f ? forward / length : Ground(0.0f, 1.0f);
    }
    Ground goal() const {
        return ground(box_ ? target_->transform().transformPoint(box_->center())
                           : target_->transform().position());
    }

    bool arrived() const {
        // A target that has gone away counts as reached.
        if (!target_) return true;
        // The second test keeps a bus whose walker has no enter button from falling through to the
        // box test.
        if (enterButton_ || target_->get<VehicleController>())
            return enterButton_ && enterButton_->activeInHierarchy();
        return reachesBox();
    }

    // The capsule's edge on the box's footprint.
    bool reachesBox() const {
        if (!box_) return glm::distance(here(), goal()) < kSlowPush;
        const glm::vec3 local =
            target_->transform().inverseTransformPoint(walker_->transform().position()) -
            box_->center();
        const glm::vec3 half = box_->size() * 0.5f;
        const auto* capsule = walker_->object().get<CapsuleCollider>();
        const float reach = capsule ? capsule->radius() : 0.0f;
        // Distance outside the box on each axis, 0 within it. With half extents 2 and 1 and a
        // radius of 0.4, local (2.3, 0.5) is 0.3 away and arrives; (2.3, 1.4) is 0.5 from the
        // corner and does not.
        const float dx = std::max(std::abs(local.x) - half.x, 0.0f);
        const float dz = std::max(std::abs(local.z) - half.z, 0.0f);
        return std::hypot(dx, dz) <= reach;
    }

    std::string problem() const {
        if (!stick_ || !stick_->object().activeInHierarchy()) return "the joystick is hidden";
        // Whether the stick takes a press matters only before the touch; once held, it just has to
        // stay active.
        if (finger_ >= 0) return "";
        const std::string why = fingers_.pressProblem(stick_->object());
        return why.empty() ? "" : pathOf(stick_->object()) + " " + why;
    }

    // The finger at the stick's centre plus the way to go as the camera sees it.
    void push() {
        const glm::vec2 centre = Fingers::centre(stick_->object()).value_or(glm::vec2(0.0f));
        if (finger_ < 0) finger_ = fingers_.touch(centre);
        const float s = path_.advance(here(), progress_, kProjectionReach);
        // Capped at the path's end, since pointAt would carry on beyond the target.
        const Ground toAim = path_.pointAt(std::min(s + kLookAhead, path_.length())) - here();
        const float distance = glm::length(toAim);
        glm::vec2 stick{0.0f};
        if (distance > 1e-3f) {
            const Camera* camera = Camera::main();
            const glm::vec3 way{toAim.x / distance, 0.0f, toAim.y / distance};
            // The world directions that a push right and a push up stand for under this camera;
            // projecting the way onto them gives the stick's direction.
            const glm::vec3 right =
                viewRelativeMove({1.0f, 0.0f}, camera ? &camera->transform() : nullptr);
            const glm::vec3 forward =
                viewRelativeMove({0.0f, 1.0f}, camera ? &camera->transform() : nullptr);
            stick = glm::normalize(glm::vec2(glm::dot(way, right), glm::dot(way, forward)));
            const float left = path_.length() - s;
            // The push fades over the last 1.5 m: 0.75 m left gives 0.475, while 0.3 m would give
            // 0.19 and is held at 0.4 so the walker keeps moving.
            stick *= left < kSlowDistance ? std::max(kSlowPush, kFullPush * left / kSlowDistance)
                                          : kFullPush;
        }
        // Screen y runs up, as the stick's does.
        fingers_.slide(finger_, centre + stick * stick_->radius);
    }

    void letGo() {
        if (finger_ < 0) return;
        // Lifts at the centre, or at the origin when the stick is gone.
        const glm::vec2 centre =
            stick_ ? Fingers::centre(stick_->object()).value_or(glm::vec2(0.0f)) : glm::vec2(0.0f);
        fingers_.lift(finger_, centre);
        finger_ = -1;
    }

    std::string stuck() const {
        const Ground at = here();
        std::string text = "stuck at (" + oneDecimal(at.x) + ", " + oneDecimal(at.y) + ")";
        const int near = nearestPoint(points_, at);
        // Walk points are numbered from 1 in the message.
        if (near >= 0) text += " near walk point " + std::to_string(near + 1);
        return text + " after " + oneDecimal(time_.elapsed()) + " s";
    }

    Engine& engine_;
    Fingers& fingers_;
    Ref<CharacterMover> walker_;
    Ref<Joystick> stick_;
    Ref<SceneObject> target_;
    // Belongs to the target, so arrived() checks target_ before this is used.
    BoxCollider* box_;
    Ref<SceneObject> enterButton_;
    std::vector<Ground> points_;
    Path path_;
    PilotTime time_;
    // Arc length (m) reached on path_, carried from frame to frame by advance().
    float progress_ = 0.0f;
    std::int64_t frames_ = 0;
    // -1 while no finger is down.
    int finger_ = -1;
};

}  // namespace walking

PilotOutcome walkWithJoystick(Engine& engine, Fingers& fingers, const std::function<bool()>& frame,
                              const std::string& path) {
    PilotOutcome outcome;
    SceneObject* target = engine.findPath(path);
    if (!target) {
        outcome.failure = "no object " + path;
        return outcome;
    }
    // A stopped traffic car is walked up to at its ticket zone.
    if (const auto* car = target->get<TrafficStop>()) {
        // From here on the zone is the target, so the collider check below and the arrival test
        // apply to it and not to the car.
        target = car->ticketZone();
        if (!target || !target->activeInHierarchy()) {
            outcome.failure = path + " shows no ticket zone (stop the car first)";
            return outcome;
        }
    }
    CharacterMover* walker = walking::activeWalker(engine);
    if (!walker) {
        outcome.failure = "nobody is walking (no active JoystickWalker)";
        return outcome;
    }
    Joystick* stick = engine.findOfType<Joystick>();
    if (!stick) {
        outcome.failure = "no joystick shows";
        return outcome;
    }
    // Arrival needs one of these: a bus is judged by the enter button, anything else by its box.
    if (!target->get<VehicleController>() && !target->get<BoxCollider>()) {
        outcome.failure = path + " is neither a bus nor a zone with a BoxCollider";
        return outcome;
    }
    return walking::Walk(engine, fingers, *walker, *stick, *target).run(frame);
}

}  // namespace busway
