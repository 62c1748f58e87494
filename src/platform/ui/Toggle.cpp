/*
 * Flips on a click and shows the state by enabling or disabling its graphic. A change is stored
 * and shown before any handler runs, so handlers already see the new state.
 */
#include "platform/ui/Toggle.h"

#include <utility>

namespace busway {

void Toggle::setIsOn(bool on) {
    // Setting the current state again notifies no one, so a handler may safely set the same value
    // back.
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged_.invoke();
    // Copied: a listener may add another.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::setGraphic(Ref<Image> graphic) {
    graphic_ = std::move(graphic);
    // A graphic assigned later takes on the current state at once.
    showState();
}

void Toggle::addListener(std::function<void(bool)> listener) {
    listeners_.push_back(std::move(listener));
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (interactable()) setIsOn(!isOn_);
}

void Toggle::showState() {
    if (Image* mark = graphic_.get()) mark->setEnabled(isOn_);
}

void Toggle::describe(Describe<Toggle>& d) {
    describeSelectable(d);
    d.field("isOn", &Toggle::isOn_);
    d.field("graphic", &Toggle::graphic_);
    d.field("onValueChanged", &Toggle::onValueChanged_);
}

}  // namespace busway
