#include "frontend/Splash.h"

#include "ads/AdsPluginScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "state/SceneNames.h"

namespace busway {

void Splash::describe(Describe<Splash>& d) {
    d.sequence("splash", &Splash::splash);
}

void Splash::onStart() {
    // Started on its own (`--scene Splash`) there is no ad manager; the splash still leads on.
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->RequestInterstitial();
        ads->CreateAndLoadRewardedAd();
    }
    startSequence(splash());
}

Sequence Splash::splash() {
    co_await waitSeconds(kSeconds);
    Engine::current().scenes().load(scenes::MainMenu);
}

}  // namespace busway
