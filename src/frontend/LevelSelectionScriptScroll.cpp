/*
 * Turns a click in the scrolling list into a stored level number and a scene change, without
 * reading or showing locks.
 */
#include "frontend/LevelSelectionScriptScroll.h"

#include "frontend/LoadingPicture.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Time.h"
#include "state/ButtonClick.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {

void LevelSelectionScriptScroll::describe(Describe<LevelSelectionScriptScroll>& d) {
    d.method("LevelButtonClicked", &LevelSelectionScriptScroll::LevelButtonClicked);
    d.method("BackButtonClicked", &LevelSelectionScriptScroll::BackButtonClicked);
}

void LevelSelectionScriptScroll::onStart() {
    // Puts game time back to normal speed, whatever scale was set before.
    Time::setScale(1.0f);
}

void LevelSelectionScriptScroll::LevelButtonClicked(int level) {
    playButtonClick();
    // The store counts levels from 1, so index 0 is saved as 1; it is written before the load is
    // requested.
    Engine::current().store().setInt(keys::CurrentLevel, level + 1);
    showLoadingPicture();
    Engine::current().scenes().load(scenes::EnvironmentSelection);
}

void LevelSelectionScriptScroll::BackButtonClicked() {
    playButtonClick();
    Engine::current().scenes().load(scenes::MainMenu);
}

}  // namespace busway
