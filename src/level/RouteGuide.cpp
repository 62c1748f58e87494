/*
 * Builds the guide's pieces once at the start, then switches them on and off as the bus moves.
 * onStart reads the route's points first, because the segments, turns and objectives all refer to
 * them by index. Each frame follow moves leg_ along the route, and showAhead shows what lies
 * between leg_ and goal_. Leg i joins points i and i + 1, so leg and point numbers can be compared
 * directly.
 */
#include "level/RouteGuide.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "state/Tags.h"

namespace busway {

void RouteGuide::describe(Describe<RouteGuide>& d) {
    d.field("route", &RouteGuide::route);
    d.field("objectives", &RouteGuide::objectives);
    d.field("mapSegment", &RouteGuide::mapSegment);
    d.field("roadChevron", &RouteGuide::roadChevron);
    d.field("signChevron", &RouteGuide::signChevron);
    d.field("mapHeight", &RouteGuide::mapHeight);
    d.field("turnDegrees", &RouteGuide::turnDegrees);
}

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Turning points this close together make one turn (m).
constexpr float kTurnSpan = 20.0f;
// Painted chevrons on the approach, this far before a turn's first point (m).
constexpr float kApproachChevrons[] = {16.0f, 8.0f};
// The board stands across the junction, this far past the turn's middle, this high (m), its
// three chevrons this far apart.
constexpr float kSignAhead = 9.0f;
constexpr float kSignHeight = 3.5f;
constexpr float kSignSpacing = 1.6f;
// How many legs ahead the bus may be found on in one frame (a route point may be skipped).
constexpr std::size_t kLegsLookedAhead = 3;

// The heading on the ground, at length 1: (3, 5, 4) gives (0.6, 0, 0.8). Two points at nearly the
// same place give +z instead of a division by almost zero.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::quat facing(const glm::vec3& forward, const glm::vec3& up) {
    return glm::quatLookAtLH(glm::normalize(forward), glm::normalize(up));
}

// Signed degrees from heading `in` to heading `out` (both flat), positive to the right.
float turnBetween(const glm::vec3& in, const glm::vec3& out) {
    // From +z to +x, cross is 1 and the dot product 0, which gives +90, a right turn.
    const float cross = in.z * out.x - in.x * out.z;
    return glm::degrees(std::atan2(cross, glm::dot(in, out)));
}

// The share along a->b of the point nearest p (0..1), and its squared distance, on the ground.
std::pair<float, float> projectOnLeg(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
    const float length2 = glm::dot(ab, ab);
    // A leg with no length on the ground counts as its start point. On a leg from (0, 0) to (10,
    // 0), a bus at (14, 3) has a raw share of 1.4, clamped to 1, and a squared distance of 16 + 9
    // = 25.
    const float t = length2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 off = ap - ab * t;
    return {t, glm::dot(off, off)};
}

}  // namespace

SceneObject* activeBusIn(const SceneObject* cars) {
    if (!cars) return nullptr;
    for (std::size_t i = 0; i < cars->transform().childCount(); ++i) {
        SceneObject& bus = cars->transform().child(i).object();
        if (bus.activeInHierarchy()) return &bus;
    }
    return nullptr;
}

SceneObject* activeBus() {
    return activeBusIn(Engine::current().find(names::Cars));
}

void RouteGuide::onStart() {
    points_.clear();
    for (std::size_t i = 0; i < route->transform().childCount(); ++i)
        points_.push_back(route->transform().child(i).position());
    placeMapSegments();
    findTurns();
    placeObjectives();
    leg_ = 0;
    cars_ = Engine::current().find(names::Cars);
    if (SceneObject* bus = activeBusIn(cars_.get())) follow(bus->transform().position());
    showAhead();
}

void RouteGuide::onFrame() {
    // "Cars" is found once: a search of the scene by name every frame costs more than the rest.
    if (SceneObject* bus = activeBusIn(cars_.get())) follow(bus->transform().position());
    showAhead();
}

SceneObject& RouteGuide::copy(const Ref<SceneObject>& original, const glm::vec3& position,
                              const glm::quat& rotation) {
    SceneObject& piece = Engine::current().instantiate(*original, position, rotation, &transform());
    // Stays hidden until showAhead finds it on the stretch ahead.
    piece.setActive(false);
    return piece;
}

void RouteGuide::placeMapSegments() {
    if (!mapSegment) return;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const glm::vec3 a = points_[i], b = points_[i + 1];
        glm::vec3 middle = (a + b) * 0.5f;
        middle.y = mapHeight;
        SceneObject& piece = copy(mapSegment, middle, facing(flat(b - a), kUp));
        // The template's x scale is the line's width. With a width of 4, a 30 m leg gets a z scale
        // of 34.
        glm::vec3 scale = mapSegment->transform().localScale();
        // Each leg overlaps the next by its width, so the drawn line has no gaps at the bends.
        scale.z = glm::length(glm::vec2(b.x - a.x, b.z - a.z)) + scale.x;
        piece.transform().setLocalScale(scale);
        segments_.push_back(&piece);
    }
}

// Gathers bends first and judges them afterwards, so a curve made of small steps still counts.
// With turnDegrees at 30, points bending 5 degrees or more are kept, and close neighbours are
// joined. Four joined bends of 10 degrees to the right make 40 and stay, while 20 right followed
// by 20 left cancel out and are dropped.
void RouteGuide::findTurns() {
    const float gentle = std::max(turnDegrees / 6.0f, 1.0f);
    // The route's two end points are left out, since a bend needs a point on either side; the
    // markers rely on this too.
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        if (std::abs(turnBetween(flat(points_[i] - points_[i - 1]),
                                 flat(points_[i + 1] - points_[i]))) < gentle)
            continue;
        // Turning points close together are one turn.
        if (!turns_.empty() && turns_.back().last + 1 == i &&
            glm::distance(points_[i], points_[turns_.back().last]) < kTurnSpan)
            turns_.back().last = i;
        else
            turns_.push_back({i, i, {}});
    }
    std::erase_if(turns_, [&](const Turn& t) {
        const glm::vec3 in = flat(points_[t.first] - points_[t.first - 1]);
        const glm::vec3 out = flat(points_[t.last + 1] - points_[t.last]);
        return std::abs(turnBetween(in, out)) < turnDegrees;
    });
    for (Turn& turn : turns_)
        placeMarkers(turn);
}

void RouteGuide::placeMarkers(Turn& turn) {
    const glm::vec3 in = flat(points_[turn.first] - points_[turn.first - 1]);
    const glm::vec3 out = flat(points_[turn.last + 1] - points_[turn.last]);
    // Holds the painted chevrons 2 cm above the route points, clear of a surface at that height.
    const glm::vec3 road(0.0f, 0.02f, 0.0f);
    if (roadChevron) {
        for (float before : kApproachChevrons)
            turn.markers.push_back(
                &copy(roadChevron, points_[turn.first] - in * before + road, facing(in, kUp)));
        for (std::size_t i = turn.first; i <= turn.last; ++i) {
            // Points from the previous route point to the next, so between two equal legs at a
            // right angle the chevron lies at 45 degrees.
            const glm::vec3 along = flat(points_[i + 1] - points_[i - 1]);
            turn.markers.push_back(&copy(roadChevron, points_[i] + road, facing(along, kUp)));
        }
    }
    if (signChevron) {
        const glm::vec3 middle = (points_[turn.first] + points_[turn.last]) * 0.5f;
        // `in` turned a quarter to the right: +z gives +x.
        const glm::vec3 right(in.z, 0.0f, -in.x);
        const glm::vec3 towards = turnBetween(in, out) > 0.0f ? right : -right;
        const glm::vec3 centre = middle + in * kSignAhead + kUp * kSignHeight;
        // The chevrons' +z points the way the turn goes and their up side back along the approach,
        // which stands the flat pieces upright, facing the bus.
        for (float offset : {-kSignSpacing, 0.0f, kSignSpacing})
            turn.markers.push_back(
                &copy(signChevron, centre + towards * offset, facing(towards, -in)));
    }
}

// The search starts at leg_ and never looks back, so leg_ does not fall when the bus reverses.
// From leg 4 it tests legs 4 to 7 at most, so a later stretch of road passing close by cannot draw
// the bus ahead.
void RouteGuide::follow(const glm::vec3& bus) {
    // With fewer than two points the subtraction below would wrap around.
    if (points_.size() < 2) return;
    const std::size_t lastLeg = points_.size() - 2;
    std::size_t best = leg_;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = leg_; i <= std::min(leg_ + kLegsLookedAhead, lastLeg); ++i) {
        const float distance = projectOnLeg(points_[i], points_[i + 1], bus).second;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    leg_ = best;
}

void RouteGuide::placeObjectives() {
    objectivePoints_.clear();
    std::size_t from = 0;
    for (const Ref<SceneObject>& objective : objectives) {
        std::size_t nearest = points_.empty() ? 0 : points_.size() - 1;
        if (!objective) {
            // An empty slot still gets an entry, because objectiveIndex uses one index for both
            // lists. It does not move `from`.
            objectivePoints_.push_back(nearest);
            continue;
        }
        const glm::vec3 at = objective->transform().position();
        float nearestDistance = std::numeric_limits<float>::max();
        for (std::size_t i = from; i < points_.size(); ++i) {
            const glm::vec2 off{points_[i].x - at.x, points_[i].z - at.z};
            if (glm::dot(off, off) < nearestDistance) {
                nearestDistance = glm::dot(off, off);
                nearest = i;
            }
        }
        objectivePoints_.push_back(nearest);
        // The next search includes this point, so two objectives may share it.
        from = nearest;
    }
}

std::size_t RouteGuide::objectiveIndex() const {
    if (points_.empty()) return 0;
    for (std::size_t k = 0; k < objectives.size() && k < objectivePoints_.size(); ++k)
        if (objectives[k] && objectives[k]->activeInHierarchy()) return objectivePoints_[k];
    // With no objective active, the way leads to the route's end.
    return points_.size() - 1;
}

void RouteGuide::showAhead() {
    // An objective behind the bus would put the goal before leg_; raised to leg_, it leaves no
    // segment showing.
    goal_ = std::max(objectiveIndex(), leg_);
    for (std::size_t i = 0; i < segments_.size(); ++i)
        segments_[i]->setActive(i >= leg_ && i < goal_);
    for (Turn& turn : turns_) {
        // A turn whose last point is 5 shows through leg 4 and hides on leg 5, which leads out of
        // it. A turn starting at the goal itself still shows.
        const bool ahead = turn.last > leg_ && turn.first <= goal_;
        for (Ref<SceneObject>& marker : turn.markers)
            marker->setActive(ahead);
    }
}

// Relies on the leg follow last chose instead of searching again, so a bus that strayed near
// another part of the route returns to its own leg. The height is interpolated along the leg, but
// the heading is level.
std::optional<RouteGuide::Pose> RouteGuide::rescuePose(const glm::vec3& position) const {
    if (points_.size() < 2) return std::nullopt;
    const glm::vec3 a = points_[leg_], b = points_[leg_ + 1];
    const float t = projectOnLeg(a, b, position).first;
    return Pose{a + (b - a) * t, facing(flat(b - a), kUp)};
}

}  // namespace busway
