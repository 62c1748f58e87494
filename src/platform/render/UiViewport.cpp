/*
 * Divides the element's screen rect by the layout screen to give the camera's viewport as
 * fractions, leaving it alone when either is absent.
 */
#include "platform/render/UiViewport.h"

#include "platform/render/Camera.h"

namespace busway {

void UiViewport::describe(Describe<UiViewport>& d) {
    d.field("rect", &UiViewport::rect);
}

void UiViewport::follow() {
    Camera* camera = object().get<Camera>();
    if (!camera || !rect) return;
    const ScreenRect on = rect->screenRect();
    const glm::vec2 screen = layoutScreen();
    camera->viewport = {on.min / screen, on.size() / screen};
}

}  // namespace busway
