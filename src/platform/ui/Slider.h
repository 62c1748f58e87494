#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Events.h"
#include "platform/ui/Selectable.h"

namespace busway {

// A value between minValue and maxValue (rounded when wholeNumbers), set by code or by a pointer
// along the slider's width. onValueChanged runs on every change, as Toggle's does.
class Slider : public Selectable {
    BUSWAY_COMPONENT(Slider)
  public:
    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }
    float minValue() const { return minValue_; }
    void setMinValue(float min);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);
    // Where the value lies between min and max, 0..1 (0 when they are equal).
    float normalizedValue() const;

    EventList& onValueChanged() { return onValueChanged_; }
    void addListener(std::function<void(float)> listener);

    // A press jumps to the pointer; dragging follows it.
    void onPointerDown(const PointerEvent& event) override { dragTo(event.position); }
    void onDrag(const PointerEvent& event) override { dragTo(event.position); }

    static void describe(Describe<Slider>& d);

  protected:
    // A value out of range in a scene file is brought in quietly.
    void onCreate() override { value_ = constrained(value_); }

  private:
    float constrained(float value) const;
    void set(float value, bool notify);
    void dragTo(glm::vec2 position);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    EventList onValueChanged_;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace busway
