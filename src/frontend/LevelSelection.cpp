/*
 * Lets the player pick a level and loads its scene. A button's text goes through LoadLevel into
 * levelNum, choose stores it, and NextButtonFunction compares it with unlockLevelNum: a locked
 * level opens the lock panel, an open one starts Wait, which loads the scene behind the bar.
 * onEnable must run first, as it sets both numbers. Back leaves through switchPanel instead of a
 * scene load.
 */
#include "frontend/LevelSelection.h"

#include <cmath>

#include "frontend/LevelLocks.h"
#include "frontend/PanelSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/AudioScript.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {

void LevelSelection::describe(Describe<LevelSelection>& d) {
    d.field("levelButton", &LevelSelection::levelButton);
    d.field("loadingbar", &LevelSelection::loadingbar);
    d.field("loadingPercentageText", &LevelSelection::loadingPercentageText);
    d.field("lockLevelPanel", &LevelSelection::lockLevelPanel);
    d.field("previousPanel", &LevelSelection::previousPanel);
    d.field("loading", &LevelSelection::loading);
    d.field("timeToLoad", &LevelSelection::timeToLoad);
    d.method("LoadLevel", &LevelSelection::LoadLevel);
    d.method("Selectlevel", &LevelSelection::Selectlevel);
    d.method("NextButtonFunction", &LevelSelection::NextButtonFunction);
    d.method("OkButtonClick", &LevelSelection::OkButtonClick);
    d.method("Unlocklevelbutton", &LevelSelection::Unlocklevelbutton);
    d.method("BackButton", &LevelSelection::BackButton);
    d.method("DoLoadingAnimation", &LevelSelection::DoLoadingAnimation);
    d.method("OpenURL", &LevelSelection::OpenURL);
    d.sequence("Wait", &LevelSelection::Wait);
}

void LevelSelection::onEnable() {
    // Kept as a copy for the lock tests; while the panel is shown, only Unlocklevelbutton
    // refreshes it.
    unlockLevelNum = unlockedLevelOnFirstRun(Engine::current().store());
    levelNum = 1;
    hideLockIcons(levelButton, unlockLevelNum, kLockIcon);
}

void LevelSelection::LoadLevel(std::string levelName) {
    int number = 0;
    if (!parseLevelNumber(levelName, number)) {
        Log::error("LevelSelection on \"" + pathOf(object()) + "\": the level button passes \"" +
                   levelName + "\", not a level number");
        return;
    }
    // Reached only with a valid number, so a bad button text leaves the earlier choice as it was.
    levelNum = number;
    choose();
}

void LevelSelection::Selectlevel() {
    choose();
}

void LevelSelection::choose() {
    // Stored before the lock test, so a locked choice is saved too.
    Engine::current().store().setInt(keys::level, levelNum);
    // With 3 levels unlocked, level 4 opens the panel and level 3 closes one left open by an
    // earlier choice. NextButtonFunction can only open it.
    lockLevelPanel->setActive(unlockLevelNum < levelNum);
    NextButtonFunction();
}

void LevelSelection::NextButtonFunction() {
    AudioScript::instance->PlayClickSound();
    if (unlockLevelNum < levelNum) {
        lockLevelPanel->setActive(true);
        return;
    }
    loading->setActive(true);
    startSequence(Wait());
}

void LevelSelection::OkButtonClick() {
    AudioScript::instance->PlayClickSound();
    lockLevelPanel->setActive(false);
}

void LevelSelection::Unlocklevelbutton() {
    AudioScript::instance->PlayClickSound();
    SettingsStore& store = Engine::current().store();
    store.setInt(keys::UnlockedLevel, store.getInt(keys::UnlockedLevel) + 1);
    store.setInt(keys::unlockleveladd, 1);
    // Read back so the new level passes the lock test at once: a stored 3 becomes 4, and level 4
    // can load without showing the panel again.
    unlockLevelNum = store.getInt(keys::UnlockedLevel);
}

void LevelSelection::BackButton() {
    AudioScript::instance->PlayClickSound();
    loading->setActive(true);
    DoLoadingAnimation(previousPanel);
}

void LevelSelection::DoLoadingAnimation(Ref<SceneObject> panel) {
    startSequence(switchPanel({loadingbar, loadingPercentageText, loading, timeToLoad, false},
                              &object(), std::move(panel)));
}

void LevelSelection::OpenURL(std::string url) {
    AudioScript::instance->PlayClickSound();
    Device::openUrl(url);
}

Sequence LevelSelection::Wait() {
    // A level whose scene this build does not have yet: the menu stays and says so, rather than
    // leaving the player at a full bar.
    if (!levelInBuild(levelNum)) {
        // NextButtonFunction has already switched the loading panel on, so leaving early has to
        // switch it off.
        loading->setActive(false);
        co_return;
    }
    const std::shared_ptr<LoadOperation> load =
        Engine::current().scenes().loadAsync(scenes::level(levelNum));
    load->allowActivation = true;
    // Ends for a failed load as well as a finished one, which is why success is tested after the
    // loop. Each pass draws the bar before giving up the frame.
    while (!load->isDone()) {
        // Rounding down keeps the bar on whole steps, and the label takes its number from the
        // slider so the two agree.
        loadingbar->setValue(std::floor(load->progress() * kBarFactor));
        loadingPercentageText->setText(" " + formatFloat(loadingbar->value()) + "%");
        co_await nextFrame();
    }
    // A scene that fails to load has said why in the log; the menu stays usable.
    if (!load->succeeded()) loading->setActive(false);
}

}  // namespace busway
