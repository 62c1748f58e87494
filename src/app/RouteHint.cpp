/*
 * Binds the hint's scene field names to its members.
 */
#include "app/RouteHint.h"

namespace busway {

void RouteHint::describe(Describe<RouteHint>& d) {
    d.field("speed", &RouteHint::speed);
    d.field("ramp", &RouteHint::ramp);
}

}  // namespace busway
