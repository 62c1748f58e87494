/*
 * Reuses countPassenger with FinalPositionScript's counter, so passengers at the final stop are
 * hidden and tallied apart from those at intermediate bays.
 */
#include "missions/PassengerEndPositionFinalPosition.h"

#include "missions/FinalPositionScript.h"
#include "missions/PassengerEndPosition.h"

namespace busway {

void PassengerEndPositionFinalPosition::describe(Describe<PassengerEndPositionFinalPosition>&) {}

void PassengerEndPositionFinalPosition::onTriggerEnter(Collider& other) {
    countPassenger(other, FinalPositionScript::PassengerCount);
}

}  // namespace busway
