#pragma once

#include "platform/core/Describe.h"

namespace busway {

// The root of a screen-space UI tree; it covers the reference screen. Canvases with a higher
// sortOrder draw and take pointers above lower ones; ties go to the later one in the hierarchy.
// A canvas nested in another is a layer of its own.
class Canvas : public Behaviour {
    BUSWAY_COMPONENT(Canvas)
  public:
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    static void describe(Describe<Canvas>& d);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    int sortOrder_ = 0;
};

}  // namespace busway
