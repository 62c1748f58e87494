/*
 * Starts the bar's tween and a wait of the same length together, then swaps the panels.
 */
#include "frontend/PanelSwitch.h"

#include "platform/anim/UiTweens.h"
#include "platform/core/Format.h"
#include "platform/core/SceneObject.h"

namespace busway {

Sequence switchPanel(PanelSwitch parts, Ref<SceneObject> from, Ref<SceneObject> to) {
    if (parts.fromEmpty) parts.bar->setValue(0.0f);
    tweenSliderValue(*parts.bar, parts.bar->maxValue(), parts.seconds);
    co_await waitSeconds(parts.seconds);
    // Read after the wait, so the label gives the bar's end value.
    parts.percentage->setText(" " + formatFloat(parts.bar->value()) + " %");
    to->setActive(true);
    from->setActive(false);
    // The overlay is optional; a switch without one skips this.
    if (parts.overlay) parts.overlay->setActive(false);
}

}  // namespace busway
