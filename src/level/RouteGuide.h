#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/core/Script.h"

namespace busway {

// Shows the player the way to the current objective along the level's route (the children of
// `route`, in driving order, the same points the autopilot follows): the stretch from the bus to
// the objective drawn on the minimap, and at each turn on that stretch chevrons painted on the
// road through the turn and a chevron board across the junction, facing the approach. Pieces the
// bus has passed, or that lie beyond the objective, hide. It follows how far along the route the
// bus has come, so a reset can put the bus back where it left the route.
//
// The pieces are copies of three inactive templates, placed and turned here: `mapSegment` (drawn
// by the minimap camera alone; stretched along z to each leg's length), `roadChevron` and
// `signChevron` (a flat chevron pointing along +z).
//
// Scene fields: route (none), objectives (in order; the first active one is the current
// objective; none: the route's end; each stands at the route point nearest it from the previous
// one's on, so a route that later passes close by an earlier objective still leads to each in
// turn), mapSegment, roadChevron, signChevron (none), mapHeight (25),
// turnDegrees (30: gentler turns get no markers).
class RouteGuide : public Script {
    BUSWAY_COMPONENT(RouteGuide)

  public:
    static void describe(Describe<RouteGuide>& d);

    Ref<SceneObject> route;
    std::vector<Ref<SceneObject>> objectives;
    Ref<SceneObject> mapSegment;
    Ref<SceneObject> roadChevron;
    Ref<SceneObject> signChevron;
    float mapHeight = 25.0f;
    float turnDegrees = 30.0f;

    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    // On the leg the bus is on, at the point nearest `position`, facing along the route; none
    // when the route has fewer than two points.
    std::optional<Pose> rescuePose(const glm::vec3& position) const;
    // The leg (from point i to i + 1) the bus is on; legs behind it are passed.
    std::size_t currentLeg() const { return leg_; }
    // The route point the current objective is nearest to.
    std::size_t objectivePoint() const { return goal_; }

    void onStart() override;
    void onFrame() override;

  private:
    struct Turn {
        std::size_t first = 0, last = 0;  // the route points the turn spans
        std::vector<Ref<SceneObject>> markers;
    };

    void placeMapSegments();
    void findTurns();
    void placeMarkers(Turn& turn);
    SceneObject& copy(const Ref<SceneObject>& original, const glm::vec3& position,
                      const glm::quat& rotation);
    void placeObjectives();
    void follow(const glm::vec3& bus);
    std::size_t objectiveIndex() const;
    void showAhead();

    std::vector<glm::vec3> points_;
    std::vector<Ref<SceneObject>> segments_;
    std::vector<Turn> turns_;
    std::vector<std::size_t> objectivePoints_;  // by objective, its route point
    std::size_t leg_ = 0;
    std::size_t goal_ = 0;
    Ref<SceneObject> cars_;
};

// The bus the player drives: the active child of "Cars"; none when there is none.
SceneObject* activeBus();
// The active child of `cars`, for a caller that keeps "Cars" at hand.
SceneObject* activeBusIn(const SceneObject* cars);

}  // namespace busway
