#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Script.h"
#include "platform/ui/Button.h"

namespace busway {

// The whole-scene level list of the mode road: hides the lock icons (child 0) of the first
// "totalLevels" buttons when the scene starts; a level button stores "CurrentLevel" (its index
// + 1) and loads "BusSelection"; back loads "MainMenu". Clicks play the "buttonclick" source.
class LevelSelectionScript : public Script {
    BUSWAY_COMPONENT(LevelSelectionScript)

  public:
    static void describe(Describe<LevelSelectionScript>& d);

    std::vector<Ref<Button>> levelButtons;
    std::int32_t selectedLevel = 0;
    std::int32_t unlcokedLevels = 0;

    void onStart() override;

    void LevelButtonClicked(int level);
    void SelectButtonClicked();
    void BackButtonClicked();
};

}  // namespace busway
