#pragma once

#include "platform/core/Script.h"

namespace busway {

// The game modes: each records "SelectedMode" (1 free, 2 time trial, 3 arcade) and "totalLevels"
// (the levels unlocked so far, which the mode road's level list opens) and loads the
// "LevelSelection" scene; back loads "MainMenu". Clicks play the "buttonclick" source.
class ModeSelectionScript : public Script {
    BUSWAY_COMPONENT(ModeSelectionScript)

  public:
    static void describe(Describe<ModeSelectionScript>& d);

    void FreeModeClicked();
    void TimeTrialModeClicked();
    void ArcadeModeClicked();
    void backbuttonclicked();

  private:
    void choose(int mode);
};

}  // namespace busway
