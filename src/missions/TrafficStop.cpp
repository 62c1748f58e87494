/*
 * Holds a traffic car while the player's vehicle is in its trigger, and pulls it over when the
 * button is pressed. Entering pauses the car's mover, records the car in the shared `TrafficCar`
 * and stops its wheels; leaving undoes this. `StopCarClicked` works on `TrafficCar`, not on its
 * own object, so it acts on the last car entered, whichever instance the button calls, and needs
 * an enter to have come first.
 */
#include "missions/TrafficStop.h"

#include <stdexcept>
#include <vector>

#include "level/wheelrotation.h"
#include "missions/ExitCarScript.h"
#include "platform/anim/WaypointMover.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {
namespace {

WaypointMover& moverOf(SceneObject& car) {
    return *Ref<WaypointMover>(car.get<WaypointMover>());
}

}  // namespace

void TrafficStop::describe(Describe<TrafficStop>& d) {
    d.field("stopcarButton", &TrafficStop::stopcarButton);
    d.field("stopcarbuttonimage", &TrafficStop::stopcarbuttonimage);
    d.field("parkingpath", &TrafficStop::parkingpath);
    d.field("car", &TrafficStop::car);
    d.method("StopCarClicked", &TrafficStop::StopCarClicked);
    d.method("WheelRotationFalse", &TrafficStop::WheelRotationFalse);
    d.method("WheelRotationTrue", &TrafficStop::WheelRotationTrue);
}

void TrafficStop::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::sitcar)) return;
    moverOf(object()).pause();
    stopcarButton->setActive(true);
    TrafficCar = &object();
    Log::info("traffice is stop by car");
    // Has to be set before `WheelRotationFalse`, which reaches the wheels through `car`.
    car = &object();
    WheelRotationFalse();
}

void TrafficStop::onTriggerExit(Collider& other) {
    if (!other.object().compareTag(tags::sitcar)) return;
    moverOf(object()).resume();
    stopcarButton->setActive(false);
    WheelRotationTrue();
    // A parking path still open when the vehicle leaves is closed, and the button image that
    // `StopCarClicked` switched off is enabled again for the next stop.
    if (parkingpath->activeInHierarchy()) {
        parkingpath->setActive(false);
        moverOf(*TrafficCar).resume();
        stopcarbuttonimage->setEnabled(true);
    }
}

void TrafficStop::StopCarClicked() {
    Transform* paths = TrafficCar->transform().findChild("parking pathParent");
    // Checked before anything changes, so a car without a path throws with its mover, the button
    // and the driver as they were.
    if (!paths || paths->childCount() == 0)
        throw std::logic_error("traffic car \"" + pathOf(*TrafficCar) +
                               "\" has no child \"parking pathParent\" with a path in it");
    paths->child(0).object().setActive(true);
    moverOf(*TrafficCar).pause();
    stopcarButton->setActive(false);
    stopcarbuttonimage->setEnabled(false);
    Ref<ExitCarScript>(Engine::current().findOfType<ExitCarScript>())->ExitCarClicked();
    Log::info("Working");
}

SceneObject* TrafficStop::ticketZone() const {
    const Transform* paths = transform().findChild("parking pathParent");
    if (!paths || paths->childCount() == 0) return nullptr;
    // Depth-first walk with its own stack, over the first path only; the path's root object is
    // tested too.
    std::vector<const Transform*> open{&paths->child(0)};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        if (t->object().compareTag(tags::challan)) return &t->object();
        for (std::size_t i = 0; i < t->childCount(); ++i)
            open.push_back(&t->child(i));
    }
    return nullptr;
}

void TrafficStop::WheelRotationFalse() {
    Ref<wheelrotation>(car->get<wheelrotation>())->setEnabled(false);
}

void TrafficStop::WheelRotationTrue() {
    Ref<wheelrotation>(car->get<wheelrotation>())->setEnabled(true);
}

}  // namespace busway
