#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace busway {

// Inside a physics step, delta is the fixed step, as physics code expects.
float Time::delta() {
    Engine& engine = Engine::current();
    return engine.inPhysicsStep_ ? kFixedDelta : engine.clock().delta;
}
float Time::unscaledDelta() {
    return Engine::current().clock().unscaledDelta;
}
float Time::scale() {
    return Engine::current().clock().requestedScale;
}
void Time::setScale(float scale) {
    Engine::current().clock().requestedScale = scale < 0.0f ? 0.0f : scale;
}
double Time::time() {
    return Engine::current().clock().gameTime;
}
double Time::realtime() {
    return Engine::current().clock().realTime;
}
std::int64_t Time::frameCount() {
    return Engine::current().clock().frameCount;
}

}  // namespace busway
