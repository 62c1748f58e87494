/*
 * Finds, freezes and frees the four buses for the bay templates, and looks up the bay's own
 * children. The bus list is filled once by collectBuses and then handed back to lockBuses and
 * releaseBuses, so collecting has to come first. A scene that lacks the expected objects raises a
 * logic_error that names the bus stop.
 */
#include "missions/BusStopBay.h"

#include <stdexcept>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/WaypointMover.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "state/Tags.h"

namespace busway::bay {

namespace {

constexpr std::size_t kBusCount = 4;

void setKinematic(const std::vector<Ref<SceneObject>>& buses, bool kinematic) {
    for (const Ref<SceneObject>& bus : buses)
        bus->get<PhysicsBody>()->setKinematic(kinematic);
}

}  // namespace

void collectBuses(std::vector<Ref<SceneObject>>& buses, const Script& owner) {
    SceneObject* cars = Engine::current().find(names::Cars);
    if (!cars || cars->transform().childCount() < kBusCount)
        throw std::logic_error("bus stop \"" + pathOf(owner.object()) +
                               "\" needs an object \"Cars\" with four buses as children");
    // Grows the list but never shrinks it: entries past the fourth stay, and lockBuses and
    // releaseBuses act on them as well.
    if (buses.size() < kBusCount) buses.resize(kBusCount);
    for (std::size_t i = 0; i < kBusCount; ++i)
        buses[i] = &cars->transform().child(i).object();
}

void lockBuses(const std::vector<Ref<SceneObject>>& buses, const Transform& bayTransform) {
    const glm::vec3 stop = bayTransform.position();
    for (const Ref<SceneObject>& bus : buses) {
        Transform& t = bus->transform();
        // Keeps each bus's own y, because the bay's origin need not be at the height of a bus's
        // origin.
        t.setPosition({stop.x, t.position().y, stop.z});
        t.setRotation(bayTransform.rotation());
    }
    setKinematic(buses, true);
}

void releaseBuses(const std::vector<Ref<SceneObject>>& buses) {
    setKinematic(buses, false);
}

SceneObject& namedChild(SceneObject& parent, const char* name) {
    Transform* child = parent.transform().findChild(name);
    if (!child)
        throw std::logic_error("bus stop \"" + pathOf(parent) + "\" has no child \"" + name + "\"");
    return child->object();
}

void startPassengerWalk(SceneObject& bayObject) {
    // The walker is picked by position, so the order of the children under "Characters" matters.
    SceneObject& passenger = namedChild(bayObject, "Characters").transform().child(0).object();
    passenger.get<WaypointMover>()->setEnabled(true);
    passenger.get<Animator>()->setBool("walk", true);
}

bool isPlayer(const Collider& other) {
    return other.object().compareTag(tags::Player);
}

}  // namespace busway::bay
