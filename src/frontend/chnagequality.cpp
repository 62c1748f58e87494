/*
 * Applies a quality choice and shows it on three toggles. Each toggle handler stores its number
 * and calls apply, the same path onStart takes with the stored value, so the preset and the
 * toggles change together. The sound handler is separate and touches only the global audio pause.
 */
#include "frontend/chnagequality.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/QualitySettings.h"
#include "state/StoreKeys.h"

namespace busway {

void chnagequality::describe(Describe<chnagequality>& d) {
    d.field("low", &chnagequality::low);
    d.field("simple", &chnagequality::simple);
    d.field("high", &chnagequality::high);
    d.method("lowtoggle", &chnagequality::lowtoggle);
    d.method("simpletoggle", &chnagequality::simpletoggle);
    d.method("hightoggle", &chnagequality::hightoggle);
    d.method("sound", &chnagequality::sound);
}

void chnagequality::onStart() {
    AudioSystem::setPaused(false);
    const int stored =
        Engine::current().store().getInt(keys::selectedQuality, keys::fallback::selectedQuality);
    // A stored number outside 1 to 3 is ignored, which leaves the preset and the toggles as they
    // are.
    if (stored >= 1 && stored <= 3) apply(stored);
}

void chnagequality::lowtoggle() {
    Engine::current().store().setInt(keys::selectedQuality, 1);
    apply(1);
}

void chnagequality::simpletoggle() {
    Engine::current().store().setInt(keys::selectedQuality, 2);
    apply(2);
}

void chnagequality::hightoggle() {
    Engine::current().store().setInt(keys::selectedQuality, 3);
    apply(3);
}

void chnagequality::sound() {
    AudioSystem::setPaused(!AudioSystem::paused());
}

void chnagequality::apply(int choice) {
    // Choices 1, 2, 3 are presets 0, 2, 4: the lowest, the middle and the highest.
    QualitySettings::setLevel((choice - 1) * 2);
    const Ref<Toggle> toggles[] = {low, simple, high};
    for (int i = 0; i < 3; ++i) {
        // The array counts from 0 and the choices from 1: for choice 2 the match is i = 1, the
        // simple toggle.
        const bool chosen = i + 1 == choice;
        // Without notify: these toggles' own handlers would call back here.
        toggles[i]->setIsOnWithoutNotify(chosen);
        toggles[i]->setInteractable(!chosen);
    }
}

}  // namespace busway
