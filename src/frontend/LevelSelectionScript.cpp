/*
 * Sets the level list's locks from the store, then turns a button click into a stored level number
 * and a scene change. onStart reads the unlocked count once, so the locks do not follow later
 * changes to the store. Levels count from 0 in the code and from 1 in the store: index 4 is saved
 * as 5.
 */
#include "frontend/LevelSelectionScript.h"

#include "frontend/LevelLocks.h"
#include "frontend/LoadingPicture.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Time.h"
#include "state/ButtonClick.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {

void LevelSelectionScript::describe(Describe<LevelSelectionScript>& d) {
    d.field("levelButtons", &LevelSelectionScript::levelButtons);
    d.field("selectedLevel", &LevelSelectionScript::selectedLevel);
    d.method("LevelButtonClicked", &LevelSelectionScript::LevelButtonClicked);
    d.method("SelectButtonClicked", &LevelSelectionScript::SelectButtonClicked);
    d.method("BackButtonClicked", &LevelSelectionScript::BackButtonClicked);
}

void LevelSelectionScript::onStart() {
    Time::setScale(1.0f);
    SettingsStore& store = Engine::current().store();
    unlcokedLevels = store.getInt(keys::totalLevels, keys::fallback::totalLevels);
    hideLockIcons(levelButtons, unlcokedLevels, 0);
    // Replaces any earlier choice before the first click; the default index 0 stores 1.
    store.setInt(keys::CurrentLevel, selectedLevel + 1);
    Log::info("lockworking");
}

void LevelSelectionScript::LevelButtonClicked(int level) {
    playButtonClick();
    // Stored before the load is requested, so the choice is in place for the next scene;
    // selectedLevel keeps its value.
    Engine::current().store().setInt(keys::CurrentLevel, level + 1);
    Engine::current().scenes().load(scenes::BusSelection);
}

void LevelSelectionScript::SelectButtonClicked() {
    playButtonClick();
}

void LevelSelectionScript::BackButtonClicked() {
    playButtonClick();
    showLoadingPicture();
    Engine::current().scenes().load(scenes::MainMenu);
}

}  // namespace busway
