/*
 * Funnels the three mode buttons into choose, which writes the mode and the number of open levels
 * to the store and then asks for the level scene.
 */
#include "frontend/ModeSelectionScript.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "state/ButtonClick.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {

void ModeSelectionScript::describe(Describe<ModeSelectionScript>& d) {
    d.method("FreeModeClicked", &ModeSelectionScript::FreeModeClicked);
    d.method("TimeTrialModeClicked", &ModeSelectionScript::TimeTrialModeClicked);
    d.method("ArcadeModeClicked", &ModeSelectionScript::ArcadeModeClicked);
    d.method("backbuttonclicked", &ModeSelectionScript::backbuttonclicked);
}

void ModeSelectionScript::FreeModeClicked() {
    // These numbers are what the store keeps, so renumbering a mode would change the meaning of
    // values already saved.
    choose(1);
}

void ModeSelectionScript::TimeTrialModeClicked() {
    choose(2);
}

void ModeSelectionScript::ArcadeModeClicked() {
    choose(3);
}

// Both values go to the store before the load, because the level list reads "totalLevels" when it
// starts. The lower limit of 1 keeps the first level open: a stored 0 gives 1, while 5 stays 5.
void ModeSelectionScript::choose(int mode) {
    SettingsStore& store = Engine::current().store();
    store.setInt(keys::SelectedMode, mode);
    // The mode road's level list opens as many levels as the main road has unlocked.
    store.setInt(keys::totalLevels, std::max(store.getInt(keys::UnlockedLevel), 1));
    Engine::current().scenes().load(scenes::LevelSelection);
    playButtonClick();
}

void ModeSelectionScript::backbuttonclicked() {
    playButtonClick();
    Engine::current().scenes().load(scenes::MainMenu);
}

}  // namespace busway
