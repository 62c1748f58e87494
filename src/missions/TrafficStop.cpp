#include "missions/TrafficStop.h"

#include <stdexcept>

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
    car = &object();
    WheelRotationFalse();
}

void TrafficStop::onTriggerExit(Collider& other) {
    if (!other.object().compareTag(tags::sitcar)) return;
    moverOf(object()).resume();
    stopcarButton->setActive(false);
    WheelRotationTrue();
    if (parkingpath->activeInHierarchy()) {
        parkingpath->setActive(false);
        moverOf(*TrafficCar).resume();
        stopcarbuttonimage->setEnabled(true);
    }
}

void TrafficStop::StopCarClicked() {
    Transform* paths = TrafficCar->transform().findChild("parking pathParent");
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

void TrafficStop::WheelRotationFalse() {
    Ref<wheelrotation>(car->get<wheelrotation>())->setEnabled(false);
}

void TrafficStop::WheelRotationTrue() {
    Ref<wheelrotation>(car->get<wheelrotation>())->setEnabled(true);
}

}  // namespace busway
