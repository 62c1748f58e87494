#pragma once

#include "platform/core/Describe.h"

namespace busway {

// Something drawn on a canvas. Only enabled graphics with raycastTarget set take pointer hits,
// on behalf of the nearest receiver at or above them.
class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

    template <class T>
    static void describeGraphic(Describe<T>& d) {
        d.field("color", &Graphic::color_);
        d.field("raycastTarget", &Graphic::raycastTarget_);
    }

  private:
    Color color_{1.0f};
    bool raycastTarget_;
};

}  // namespace busway
