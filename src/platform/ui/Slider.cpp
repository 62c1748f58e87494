/*
 * Turns pointer positions and values from code into a constrained slider value. Both go through
 * set, which constrains first, then compares, stores and notifies. Changing a bound or
 * wholeNumbers sends the current value through set again, so listeners also hear of a move caused
 * that way.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiLayout.h"

namespace busway {

void Slider::setMinValue(float min) {
    minValue_ = min;
    set(value_, true);
}

void Slider::setMaxValue(float max) {
    maxValue_ = max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // Also works with the bounds reversed: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return span == 0.0f ? 0.0f : std::clamp((value_ - minValue_) / span, 0.0f, 1.0f);
}

void Slider::addListener(std::function<void(float)> listener) {
    listeners_.push_back(std::move(listener));
}

float Slider::constrained(float value) const {
    // A min above the max is an authoring slip; keep within the two either way.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    const float clamped = std::clamp(value, low, high);
    if (!wholeNumbers_) return clamped;
    // Rounding may step past a bound that is not whole itself.
    float whole = std::round(clamped);
    // With a max of 2.5, the value 2.5 rounds to 3, which is above the max, so it becomes 2.
    if (whole > high) whole = std::floor(high);
    if (whole < low) whole = std::ceil(low);
    return whole;
}

void Slider::set(float value, bool notify) {
    const float next = constrained(value);
    // Compared after constraining, so dragging on past an end does not notify again.
    if (next == value_) return;
    value_ = next;
    if (!notify) return;
    onValueChanged_.invoke();
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener(next);
}

void Slider::dragTo(glm::vec2 position) {
    if (!interactable()) return;
    const ScreenRect rect = placementOf(object()).onScreen();
    const float width = rect.size().x;
    const float t = width > 0.0f ? std::clamp((position.x - rect.min.x) / width, 0.0f, 1.0f) : 0.0f;
    // On a rect from x 100 to 300 with values 0 to 10, a pointer at 150 gives t 0.25 and the value
    // 2.5.
    setValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::describe(Describe<Slider>& d) {
    describeSelectable(d);
    d.field("minValue", &Slider::minValue_);
    d.field("maxValue", &Slider::maxValue_);
    d.field("value", &Slider::value_);
    d.field("wholeNumbers", &Slider::wholeNumbers_);
    d.field("onValueChanged", &Slider::onValueChanged_);
}

}  // namespace busway
