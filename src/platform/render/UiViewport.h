#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/UiRect.h"

namespace busway {

class Camera;

// Makes the camera on its object draw into the screen rect of a UI element (a minimap's frame on
// the HUD), so the view follows the HUD's anchors and safe margins at every window shape instead
// of keeping fixed fractions of the screen.
//
// Scene field: rect (the UI element).
class UiViewport : public Script {
    BUSWAY_COMPONENT(UiViewport)
  public:
    Ref<UiRect> rect;

    void onStart() override { follow(); }
    void onLateFrame() override { follow(); }

    static void describe(Describe<UiViewport>& d);

  private:
    void follow();
};

}  // namespace busway
