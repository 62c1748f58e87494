#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Toggle.h"

namespace busway {

// The settings panel: three exclusive quality choices kept in "selectedQuality" (1 low, 2 simple,
// 3 high, applied as quality presets 0, 2 and 4) and a sound switch that flips the global audio
// pause. The chosen toggle cannot be pressed again. Each start applies the stored choice and
// lets the sound play again (the switch itself is not kept).
class chnagequality : public Script {
    BUSWAY_COMPONENT(chnagequality)

  public:
    static void describe(Describe<chnagequality>& d);

    Ref<Toggle> low;
    Ref<Toggle> simple;
    Ref<Toggle> high;

    void onStart() override;

    void lowtoggle();
    void simpletoggle();
    void hightoggle();
    void sound();

  private:
    // Choice 1, 2 or 3: the preset, and the toggles showing it.
    void apply(int choice);
};

}  // namespace busway
