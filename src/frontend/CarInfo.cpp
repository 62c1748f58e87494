/*
 * Registers the four figures by name; the garage's SpecsChecker moves its bars to them.
 */
#include "frontend/CarInfo.h"

namespace busway {

void CarInfo::describe(Describe<CarInfo>& d) {
    d.field("speed", &CarInfo::speed);
    d.field("acceleration", &CarInfo::acceleration);
    d.field("brakes", &CarInfo::brakes);
    d.field("grip", &CarInfo::grip);
}

}  // namespace busway
