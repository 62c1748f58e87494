#pragma once

#include "platform/core/Describe.h"

namespace busway {

// Marks a dialog that, while it shows, hides everything its canvas drew before it: a dialog
// opened over another never lets the text of the one beneath show through its dimmed backdrop.
// Pointers are already kept from what lies beneath by the dialog's own full-screen graphic.
class Modal : public Behaviour {
    BUSWAY_COMPONENT(Modal)
  public:
    static void describe(Describe<Modal>&) {}
};

}  // namespace busway
