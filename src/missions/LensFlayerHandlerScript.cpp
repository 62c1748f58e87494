/*
 * Runs the two flares as a chain of sequences: blue() and red() each pass their own flare to
 * blink(), which ends by starting the other colour, so the single start in onStart() keeps the
 * lights going.
 */
#include "missions/LensFlayerHandlerScript.h"

namespace busway {

void LensFlayerHandlerScript::describe(Describe<LensFlayerHandlerScript>& d) {
    d.field("car1BL", &LensFlayerHandlerScript::car1BL);
    d.field("car1RL", &LensFlayerHandlerScript::car1RL);
    d.sequence("blue", &LensFlayerHandlerScript::blue);
    d.sequence("red", &LensFlayerHandlerScript::red);
}

void LensFlayerHandlerScript::onStart() {
    startSequence(blue());
}

Sequence LensFlayerHandlerScript::blue() {
    // The flag names the successor: false hands over to red.
    return blink(car1BL, false);
}

Sequence LensFlayerHandlerScript::red() {
    return blink(car1RL, true);
}

// Two flashes, then the other colour's sequence takes over.
Sequence LensFlayerHandlerScript::blink(Ref<LensFlare> flare, bool blueNext) {
    flare->setEnabled(true);
    co_await waitSeconds(kFlash);
    flare->setEnabled(false);
    co_await waitSeconds(kFlash);
    flare->setEnabled(true);
    co_await waitSeconds(kFlash);
    flare->setEnabled(false);
    co_await waitSeconds(kGap);
    // One colour takes 0.1 + 0.1 + 0.1 + 0.2 = 0.5 s, so both together take one second.
    startSequence(blueNext ? blue() : red());
}

}  // namespace busway
