/*
 * Runs a level panel in which choosing, checking the lock and loading are separate steps.
 * LoadLevel and selectlevel both store the level and then hand over to nextButtonFunction, the one
 * place that compares it with the unlocked level and starts the load. Wait and WaitforBack are the
 * delayed halves of going on and going back, with the loading object covering the delay. All steps
 * share levelNum and unlockLevelNum, which onEnable sets afresh.
 */
#include "frontend/Levelselection.h"

#include "frontend/LevelLocks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {

void Levelselection::describe(Describe<Levelselection>& d) {
    d.field("click", &Levelselection::click);
    d.field("levelButton", &Levelselection::levelButton);
    d.field("loading", &Levelselection::loading);
    d.field("levelSelectionScript", &Levelselection::levelSelectionScript);
    d.field("levelSelectionPanel", &Levelselection::levelSelectionPanel);
    d.method("LoadLevel", &Levelselection::LoadLevel);
    d.method("selectlevel", &Levelselection::selectlevel);
    d.method("nextButtonFunction", &Levelselection::nextButtonFunction);
    d.method("OkButtonClick", &Levelselection::OkButtonClick);
    d.method("BackButton", &Levelselection::BackButton);
    d.method("unlocklevelbutton", &Levelselection::unlocklevelbutton);
    d.method("playClickSound", &Levelselection::playClickSound);
    d.sequence("Wait", &Levelselection::Wait);
    d.sequence("WaitforBack", &Levelselection::WaitforBack);
}

void Levelselection::onEnable() {
    // Taken from the store on each enable, so levels unlocked while the panel was hidden show as
    // open; the choice goes back to level 1.
    unlockLevelNum = unlockedLevelOnFirstRun(Engine::current().store());
    levelNum = 1;
    hideLockIcons(levelButton, unlockLevelNum, 0);
}

void Levelselection::LoadLevel(std::string levelName) {
    playClickSound();
    int number = 0;
    // The button passes its level as text. Text that does not parse stops here, before levelNum or
    // the store is touched.
    if (!parseLevelNumber(levelName, number)) {
        Log::error("Levelselection on \"" + pathOf(object()) + "\": the level button passes \"" +
                   levelName + "\", not a level number");
        return;
    }
    levelNum = number;
    Log::info(std::to_string(levelNum));
    Engine::current().store().setInt(keys::Level, levelNum);
    nextButtonFunction();
}

void Levelselection::selectlevel() {
    Engine::current().store().setInt(keys::Level, levelNum);
    if (unlockLevelNum < levelNum) Log::info(std::to_string(levelNum));
    nextButtonFunction();
}

void Levelselection::nextButtonFunction() {
    playClickSound();
    // The unlocked level itself is open: with 3 unlocked, level 3 goes on and level 4 stops here.
    // "Level" has been stored by then in either case.
    if (unlockLevelNum < levelNum) return;
    loading->setActive(true);
    startSequence(Wait());
}

void Levelselection::OkButtonClick() {
    playClickSound();
}

void Levelselection::BackButton() {
    playClickSound();
    loading->setActive(true);
    startSequence(WaitforBack());
}

void Levelselection::unlocklevelbutton() {
    playClickSound();
    SettingsStore& store = Engine::current().store();
    // Raises the stored progress by one, for example from 4 to 5, then refreshes the member and
    // the icons so that level 5 passes the lock test at once.
    store.setInt(keys::UnlockedLevel, store.getInt(keys::UnlockedLevel) + 1);
    store.setInt(keys::unlockleveladd, 1);
    unlockLevelNum = store.getInt(keys::UnlockedLevel);
    hideLockIcons(levelButton, unlockLevelNum, 0);
}

void Levelselection::playClickSound() {
    object().get<AudioSource>()->playOneShot(click);
}

Sequence Levelselection::Wait() {
    co_await waitSeconds(kLoadDelay);
    // levelNum is read after the delay, not when the sequence started. A level that is not in the
    // build only takes the loading object away again, which leaves the panel usable.
    if (levelInBuild(levelNum))
        Engine::current().scenes().load(scenes::level(levelNum));
    else
        loading->setActive(false);
}

Sequence Levelselection::WaitforBack() {
    co_await waitSeconds(kBackDelay);
    // The panel's objects stay active until the delay is over, and the loading object goes last.
    levelSelectionScript->setActive(false);
    levelSelectionPanel->setActive(false);
    loading->setActive(false);
}

}  // namespace busway
