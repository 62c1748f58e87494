#pragma once

#include <functional>
#include <vector>

#include "platform/core/Events.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace busway {

// An on/off switch; a click flips it. onValueChanged runs on every change, whether a click or
// code made it, because menus set toggles from the stored settings and the handlers keep their
// own state in step that way; setIsOnWithoutNotify is there for code that must not echo.
class Toggle : public Selectable {
    BUSWAY_COMPONENT(Toggle)
  public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    // The check mark, enabled while on.
    void setGraphic(Ref<Image> graphic);

    EventList& onValueChanged() { return onValueChanged_; }
    void addListener(std::function<void(bool)> listener);

    void onPointerClick(const PointerEvent& event) override;

    static void describe(Describe<Toggle>& d);

  protected:
    void onCreate() override { showState(); }

  private:
    void showState();

    bool isOn_ = false;
    EventList onValueChanged_;
    Ref<Image> graphic_;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace busway
