/*
 * Drives the two demo screens. Button methods bound by name in describe do the work: some change
 * state at once, while StartCountdown and LoadNext start sequences that go on over later frames.
 * onCreate counts controllers in a static that lives with the process, and onStart counts starts
 * in the settings store, which outlives it. DemoBack needs just one scene load to return.
 */
#include "demo/DemoController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"

namespace busway {

void DemoController::describe(Describe<DemoController>& d) {
    d.field("statusText", &DemoController::statusText);
    d.field("launchesText", &DemoController::launchesText);
    d.field("loadingBar", &DemoController::loadingBar);
    d.field("loadingPercent", &DemoController::loadingPercent);
    d.field("loadingPanel", &DemoController::loadingPanel);
    d.field("nextScene", &DemoController::nextScene);
    d.field("countdownFrom", &DemoController::countdownFrom);
    d.method("StartCountdown", &DemoController::StartCountdown);
    d.method("TogglePause", &DemoController::TogglePause);
    d.method("LoadNext", &DemoController::LoadNext);
}

int DemoController::createdThisProcess = 0;

void DemoController::onCreate() {
    createdThisProcess += 1;
    Log::info("Demo controller " + std::to_string(createdThisProcess) + " of this process");
}

void DemoController::onStart() {
    SettingsStore& store = Engine::current().store();
    const int launches = store.getInt("DemoLaunches") + 1;
    store.setInt("DemoLaunches", launches);
    launchesText->setText("Launch " + std::to_string(launches));
}

void DemoController::StartCountdown() {
    // A second press ends the countdown already running, so two of them never write to statusText
    // in turn.
    stopAllSequences();
    startSequence(countdown());
}

Sequence DemoController::countdown() {
    // With countdownFrom at 3 the text shows 3, 2, 1 for a second each and then "Go!"; zero or
    // less goes straight to "Go!".
    for (int left = countdownFrom; left > 0; --left) {
        statusText->setText(std::to_string(left));
        co_await waitSeconds(1.0);
    }
    statusText->setText("Go!");
    Log::info("Countdown finished");
}

void DemoController::TogglePause() {
    // Any scale other than 0 counts as running, so pausing at 0.5 resumes at 1, not 0.5.
    Time::setScale(Time::scale() == 0.0f ? 1.0f : 0.0f);
    Log::info(Time::scale() == 0.0f ? "Paused" : "Resumed");
}

void DemoController::LoadNext() {
    loadingPanel->setActive(true);
    startSequence(loadWithBar());
}

Sequence DemoController::loadWithBar() {
    std::shared_ptr<LoadOperation> load = Engine::current().scenes().loadAsync(nextScene.value);
    while (!load->isDone()) {
        // Rounds down to whole percents: progress 0.456 gives 45. The label reads the slider back,
        // so both show the same figure.
        loadingBar->setValue(std::floor(load->progress() * 100.0f));
        loadingPercent->setText(std::to_string(static_cast<int>(loadingBar->value())) + "%");
        co_await nextFrame();
    }
}

void DemoBack::describe(Describe<DemoBack>& d) {
    d.field("backScene", &DemoBack::backScene);
    d.method("Back", &DemoBack::Back);
}

void DemoBack::Back() {
    Engine::current().scenes().load(backScene.value);
}

}  // namespace busway
