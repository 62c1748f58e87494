#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace busway {

// The engine demo's first screen: a countdown started by a button, a pause switch on the time
// scale, a launch counter kept in the store, and an asynchronous load behind a live bar.
class DemoController : public Script {
    BUSWAY_COMPONENT(DemoController)

    Ref<Text> statusText;
    Ref<Text> launchesText;
    Ref<Slider> loadingBar;
    Ref<Text> loadingPercent;
    Ref<SceneObject> loadingPanel;
    SceneName nextScene;
    int countdownFrom = 3;
    // Lives as long as the process, so a relaunch shows it back at zero.
    static int createdThisProcess;

    void onCreate() override;
    void onStart() override;
    void StartCountdown();
    void TogglePause();
    void LoadNext();

    static void describe(Describe<DemoController>& d);

  private:
    Sequence countdown();
    Sequence loadWithBar();
};

// The demo's second screen: a button back to the first.
class DemoBack : public Script {
    BUSWAY_COMPONENT(DemoBack)

    SceneName backScene;
    void Back();

    static void describe(Describe<DemoBack>& d);
};

}  // namespace busway
