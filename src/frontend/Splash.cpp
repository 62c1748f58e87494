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
    AdsPluginScript::Instance()->RequestInterstitial();
    AdsPluginScript::Instance()->CreateAndLoadRewardedAd();
    startSequence(splash());
}

Sequence Splash::splash() {
    co_await waitSeconds(kSeconds);
    Engine::current().scenes().load(scenes::MainMenu);
}

}  // namespace busway
