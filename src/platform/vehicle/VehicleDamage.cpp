/*
 * Ties the repair flag to its scene field name.
 */
#include "platform/vehicle/VehicleDamage.h"

namespace busway {

void VehicleDamage::describe(Describe<VehicleDamage>& d) {
    d.field("repairAllowed", &VehicleDamage::repairAllowed);
}

}  // namespace busway
