#pragma once

#include <glm/glm.hpp>

namespace busway {

// One pointer's event as a receiver sees it, in reference pixels.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // moved since the last event of this pointer
    glm::vec2 pressPosition{0.0f};
    double pressRealTime = 0.0;  // real time of the frame the press came in
};

// Takes pointer events when a component that implements it sits on the object a press reaches
// (the nearest ancestor-or-self of the topmost raycast graphic that has one). Scripts inherit it
// next to Script. Drags and the up go to the receiver that took the down.
class PointerReceiver {
  public:
    virtual ~PointerReceiver() = default;
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onDrag(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    // After the up, when the pointer went down and up on this receiver with it still topmost.
    virtual void onPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace busway
