#pragma once

#include "platform/core/Describe.h"

namespace busway {

// The root of a screen-space UI tree; it covers the layout screen, or with safeArea set only the
// part of it inside the safe margins (a HUD's controls then never touch the screen's edges).
// Canvases with a higher sortOrder draw and take pointers above lower ones; ties go to the later
// one in the hierarchy. A canvas nested in another is a layer of its own.
class Canvas final : public Behaviour {
    BUSWAY_COMPONENT(Canvas)
  public:
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    bool safeArea() const { return safeArea_; }
    void setSafeArea(bool inside) { safeArea_ = inside; }

    static void describe(Describe<Canvas>& d);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    int sortOrder_ = 0;
    bool safeArea_ = false;
};

}  // namespace busway
