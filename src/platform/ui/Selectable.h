#pragma once

#include "platform/core/Describe.h"
#include "platform/ui/PointerReceiver.h"

namespace busway {

// A widget a player operates. A non-interactable one still takes (and so blocks) pointers but
// does not react to them.
class Selectable : public Behaviour, public PointerReceiver {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

  protected:
    template <class T>
    static void describeSelectable(Describe<T>& d) {
        d.field("interactable", &Selectable::interactable_);
    }

  private:
    bool interactable_ = true;
};

}  // namespace busway
