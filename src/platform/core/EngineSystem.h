#pragma once

namespace busway {

class Engine;

// A part of the engine that the frame loop drives at fixed points (input and UI, physics,
// tweens, animators, rendering). The loop knows systems only through this interface, so the core
// runs without physics, audio or a renderer plugged in.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // 2: device state, then UI pointer dispatch.
    virtual void inputPhase() {}
    // 3: after the scripts' onPhysicsStep: advance the world, then trigger and contact callbacks.
    virtual void physicsStep(float /*fixedDelta*/) {}
    // 5: tweens and waypoint movers.
    virtual void tweenPhase() {}
    // 7: animators.
    virtual void animatorPhase() {}
    // 9: drawing; `alpha` is how far the frame lies between the last two physics ticks.
    virtual void renderPhase(float /*alpha*/) {}
    // Before a scene's objects are removed, so systems can forget what they held of it.
    virtual void sceneUnloading() {}
};

}  // namespace busway
