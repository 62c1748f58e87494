#include "frontend/FlameAnimation.h"

namespace busway {

void FlameAnimation::describe(Describe<FlameAnimation>& d) {
    d.field("flame1", &FlameAnimation::flame1);
    d.field("flame2", &FlameAnimation::flame2);
    d.field("flame3", &FlameAnimation::flame3);
    d.field("flame4", &FlameAnimation::flame4);
    d.field("Flame", &FlameAnimation::Flame);
    d.field("time", &FlameAnimation::time);
    d.sequence("Flaming", &FlameAnimation::Flaming);
}

void FlameAnimation::onStart() {
    time = kFrameSeconds;
    startSequence(Flaming());
}

Sequence FlameAnimation::Flaming() {
    // One loop in place of a new sequence per cycle: the same timeline, without a frame each time.
    for (;;) {
        co_await waitSeconds(time);
        Flame->setEnabled(true);
        const SpriteRef* frames[] = {&flame1, &flame2, &flame3, &flame4};
        for (const SpriteRef* frame : frames) {
            Flame->setSprite(*frame);
            co_await waitSeconds(time);
        }
        Flame->setEnabled(false);
    }
}

}  // namespace busway
