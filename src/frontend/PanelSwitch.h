#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace busway {

class SceneObject;

// The loading-bar switch between two panels of one menu scene: the bar fills to its maximum in
// whole steps over `seconds` of game time, the label then reads " 100 %", the target shows and
// the panel that started the switch hides, with its loading overlay.
struct PanelSwitch {
    Ref<Slider> bar;
    Ref<Text> percentage;
    Ref<SceneObject> overlay;
    float seconds = 0.0f;
    // The garage empties the bar first, so every switch shows the whole fill; the other panels
    // go on from where the bar stands (a second switch starts from a full bar).
    bool fromEmpty = false;
};

// The switch from `from` to `to`, run as a sequence of the script on `from`.
Sequence switchPanel(PanelSwitch parts, Ref<SceneObject> from, Ref<SceneObject> to);

}  // namespace busway
