#pragma once

#include <functional>
#include <vector>

#include "platform/core/Describe.h"
#include "platform/core/Events.h"
#include "platform/ui/PointerReceiver.h"

namespace busway {

// Makes any widget a pointer receiver: scene-file calls on down and up (pedals and steer buttons
// act while held), and C++ listeners that get the event, drags included.
class PointerEvents : public Behaviour, public PointerReceiver {
    BUSWAY_COMPONENT(PointerEvents)
  public:
    using Listener = std::function<void(const PointerEvent&)>;

    EventList& pointerDown() { return onPointerDown_; }
    EventList& pointerUp() { return onPointerUp_; }
    void addDownListener(Listener listener) { down_.push_back(std::move(listener)); }
    void addDragListener(Listener listener) { drag_.push_back(std::move(listener)); }
    void addUpListener(Listener listener) { up_.push_back(std::move(listener)); }

    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

    static void describe(Describe<PointerEvents>& d);

  private:
    EventList onPointerDown_;
    EventList onPointerUp_;
    std::vector<Listener> down_, drag_, up_;
};

}  // namespace busway
