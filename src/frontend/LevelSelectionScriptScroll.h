#pragma once

#include "platform/core/Script.h"

namespace busway {

// The scrolling level list of the mode road: a level button stores "CurrentLevel" (its index
// + 1) and loads "Environment Selection"; back loads "MainMenu".
class LevelSelectionScriptScroll : public Script {
    BUSWAY_COMPONENT(LevelSelectionScriptScroll)

  public:
    static void describe(Describe<LevelSelectionScriptScroll>& d);

    void onStart() override;

    void LevelButtonClicked(int level);
    void BackButtonClicked();
};

}  // namespace busway
