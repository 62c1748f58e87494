#pragma once

#include <optional>

#include "platform/core/Describe.h"
#include "platform/device/Input.h"

namespace busway {

// While its key is held, a virtual pointer holds this widget down at its centre, as a finger
// would: the desktop keyboard drives the same on-screen controls (W holds the accelerator).
// A widget covered by something else (a dialog) is not pressed.
class KeyPointer : public Behaviour {
    BUSWAY_COMPONENT(KeyPointer)
  public:
    std::optional<Key> key() const { return key_; }
    // Lets go of a hold of the previous key first.
    void setKey(std::optional<Key> key);
    // The virtual pointer's id while live (never one a finger uses), else -1.
    int pointerId() const { return pointerId_; }

    static void describe(Describe<KeyPointer>& d);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class UiSystem;

    std::optional<Key> key_;
    int pointerId_ = -1;
};

}  // namespace busway
