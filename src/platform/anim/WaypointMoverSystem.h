#pragma once

#include "platform/anim/ComponentList.h"
#include "platform/anim/WaypointMover.h"
#include "platform/core/EngineSystem.h"

namespace busway {

// Advances the live waypoint movers in the frame's tween phase, in the order they were enabled.
class WaypointMoverSystem : public EngineSystem {
  public:
    void add(WaypointMover& mover) { movers_.add(mover); }
    void remove(WaypointMover& mover) { movers_.remove(mover); }
    void tweenPhase() override;

  private:
    ComponentList<WaypointMover> movers_;
};

}  // namespace busway
