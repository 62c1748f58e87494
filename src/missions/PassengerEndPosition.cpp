/*
 * Counts each passenger reaching this trigger in ParkingPositionScript's shared counter;
 * countPassenger takes the counter by reference so that another end position can supply its own.
 */
#include "missions/PassengerEndPosition.h"

#include "missions/ParkingPositionScript.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void countPassenger(Collider& other, int& counter) {
    if (!other.object().compareTag(tags::passengers)) return;
    counter += 1;
    // Once inactive, the figure can't enter the trigger again and be counted twice.
    other.object().setActive(false);
}

void PassengerEndPosition::describe(Describe<PassengerEndPosition>&) {}

void PassengerEndPosition::onTriggerEnter(Collider& other) {
    countPassenger(other, ParkingPositionScript::PassengerCount);
}

}  // namespace busway
