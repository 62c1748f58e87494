#pragma once

#include <glm/glm.hpp>

#include "platform/core/Describe.h"
#include "platform/ui/UiLayout.h"

namespace busway {

// A rectangle laid out inside its parent's: anchors pick a span of the parent (0..1), the pivot
// is the point the position places and the scale works around; size = sizeDelta + anchor span.
class UiRect final : public Component {
    BUSWAY_COMPONENT(UiRect)
  public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 v) { pivot_ = v; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 v) { sizeDelta_ = v; }

    // In reference pixels, through the parents' rects and scales (rotation is only drawn).
    ScreenRect screenRect() const { return placementOf(object()).onScreen(); }

    static void describe(Describe<UiRect>& d);

  private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace busway
