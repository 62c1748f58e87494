#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/core/Sequence.h"

namespace busway {

class Collider;
struct Collision;

// Game logic attached to a scene object. The engine calls its hooks in the frame order that
// design.md writes down; a hook a script does not override costs nothing.
class Script : public Behaviour {
  public:
    // Once, before any other hook but onCreate/onEnable, at the next "pending start" point.
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    // After the frame's tweens, sequences and animations.
    virtual void onLateFrame() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collision& /*collision*/) {}

    bool hasStarted() const { return started_; }

    // Runs the sequence at once up to its first wait; it ends with this object.
    void startSequence(Sequence sequence);
    // A sequence registered under that name in describe().
    void startSequence(std::string_view name);
    void stopAllSequences();

    // Calls a registered no-argument method of this script after `delay` game seconds.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    template <class D>
    static constexpr unsigned detectHooks() {
        unsigned bits = 0;
        if constexpr (!std::is_same_v<decltype(&D::onStart), void (Script::*)()>)
            bits |= kHookStart;
        if constexpr (!std::is_same_v<decltype(&D::onPhysicsStep), void (Script::*)()>)
            bits |= kHookPhysicsStep;
        if constexpr (!std::is_same_v<decltype(&D::onFrame), void (Script::*)()>)
            bits |= kHookFrame;
        if constexpr (!std::is_same_v<decltype(&D::onLateFrame), void (Script::*)()>)
            bits |= kHookLateFrame;
        if constexpr (!std::is_same_v<decltype(&D::onTriggerEnter), void (Script::*)(Collider&)>)
            bits |= kHookTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&D::onTriggerStay), void (Script::*)(Collider&)>)
            bits |= kHookTriggerStay;
        if constexpr (!std::is_same_v<decltype(&D::onTriggerExit), void (Script::*)(Collider&)>)
            bits |= kHookTriggerExit;
        if constexpr (!std::is_same_v<decltype(&D::onCollisionEnter), void (Script::*)(Collision&)>)
            bits |= kHookCollisionEnter;
        return bits;
    }

  private:
    friend class Engine;
    bool started_ = false;
    bool startPending_ = false;
};

}  // namespace busway
