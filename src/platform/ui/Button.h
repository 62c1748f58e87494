#pragma once

#include "platform/core/Events.h"
#include "platform/ui/Selectable.h"

namespace busway {

// Calls onClick when a pointer goes down and up on it.
class Button : public Selectable {
    BUSWAY_COMPONENT(Button)
  public:
    EventList& onClick() { return onClick_; }

    void onPointerClick(const PointerEvent& event) override;

    static void describe(Describe<Button>& d);

  private:
    EventList onClick_;
};

}  // namespace busway
