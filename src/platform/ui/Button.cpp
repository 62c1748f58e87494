/*
 * Runs the button's click calls while it is interactable and binds its scene-file fields.
 */
#include "platform/ui/Button.h"

namespace busway {

void Button::onPointerClick(const PointerEvent&) {
    if (interactable()) onClick_.invoke();
}

void Button::describe(Describe<Button>& d) {
    describeSelectable(d);
    d.field("onClick", &Button::onClick_);
}

}  // namespace busway
