#pragma once

#include <vector>

#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

// What the intermediate and the final bus-stop bay do alike. A bay type provides the flags, the
// gauge, the two cameras, the buses and a class-wide PassengerCount under the names the scenes use,
// plus ActivateParking() and DriveBusAgain().
//
// A bay counts from the first "Player" overlap to the last, so the bay prefabs keep their trigger
// a few metres long and lift it above every bus body: only each bus's small "Player" probe over
// its middle (its child "BayProbe") reaches it, and a bus rolling through faster than about
// 15 km/h leaves before the gauge fills. Probe and bay share a collider layer of their own, so
// the probe never meets another "Player" volume (a wall would count a pass twice).
namespace busway::bay {

inline constexpr float kGaugeFull = 1.0f;

// Entries 0 to 3 of `buses` become children 0 to 3 of "Cars"; the list grows to four if short.
void collectBuses(std::vector<Ref<SceneObject>>& buses, const Script& owner);
// Moves every bus to the bay's x and z at its own height, turns it like the bay, and freezes it.
void lockBuses(const std::vector<Ref<SceneObject>>& buses, const Transform& bayTransform);
void releaseBuses(const std::vector<Ref<SceneObject>>& buses);
SceneObject& namedChild(SceneObject& parent, const char* name);
// The passenger who walks: child 0 of the bay's child "Characters" starts along its path.
void startPassengerWalk(SceneObject& bayObject);
bool isPlayer(const Collider& other);

template <class Bay>
void start(Bay& b) {
    collectBuses(b.Buses, b);
    Bay::PassengerCount = 0;
    b.isPassengerIsInTheBus = false;
    b.isInParkingPosition = false;
    b.isReadyTostartParking = false;
}

// The gauge fills by game time, so it stands still while the game is paused.
template <class Bay>
void frameStep(Bay& b) {
    if (b.isInParkingPosition && !b.isReadyTostartParking) {
        const float fill = b.parkingImage->fillAmount();
        if (fill < kGaugeFull)
            b.parkingImage->setFillAmount(fill + Time::delta());
        else
            b.ActivateParking();
    }
    // At least one rather than exactly one: a second passenger counted in the same frame must
    // not leave the stop waiting forever.
    if (Bay::PassengerCount >= 1 && !b.isPassengerIsInTheBus) b.DriveBusAgain();
}

template <class Bay>
void enter(Bay& b, const Collider& other) {
    if (!isPlayer(other)) return;
    b.isInParkingPosition = true;
    b.parkingImage->object().setActive(true);
}

// Leaving before the lock loses the progress.
template <class Bay>
void exit(Bay& b, const Collider& other) {
    if (!isPlayer(other)) return;
    b.isInParkingPosition = false;
    b.parkingImage->setFillAmount(0.0f);
    b.parkingImage->object().setActive(false);
}

// The lock itself: the gauge stays shown but empty, the fixed camera takes over.
template <class Bay>
void lock(Bay& b) {
    b.parkingImage->setFillAmount(0.0f);
    b.isReadyTostartParking = true;
    lockBuses(b.Buses, b.transform());
    b.MainCamera->setActive(false);
    b.ParkingCamera->setActive(true);
}

}  // namespace busway::bay
