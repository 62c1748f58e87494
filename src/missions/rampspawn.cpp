/*
 * Spawns one more ramp at each click; nothing here limits or removes the earlier ones.
 */
#include "missions/rampspawn.h"

#include "platform/core/Engine.h"

namespace busway {

void rampspawn::describe(Describe<rampspawn>& d) {
    d.field("mycar", &rampspawn::mycar);
    d.field("ramp", &rampspawn::ramp);
    d.method("rampspawnclicked", &rampspawn::rampspawnclicked);
}

void rampspawn::rampspawnclicked() {
    const Transform& bus = mycar->transform();
    // A bus at x 5 heading along +x gets its ramp at x 15.
    Engine::current().instantiate(*ramp.root, bus.position() + kAhead * bus.forward(),
                                  Transform::fromEuler(kRotation));
}

}  // namespace busway
