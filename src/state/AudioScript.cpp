/*
 * Plays four UI and level-end sounds through one helper, which layers a clip over the object's
 * audio source as a one-shot. The clips are scene fields, and the play methods are described by
 * name alongside them. Creation publishes the player to other scripts, while the source is fetched
 * at start or at the first sound, whichever comes first.
 */
#include "state/AudioScript.h"

#include "platform/core/SceneObject.h"

namespace busway {

void AudioScript::describe(Describe<AudioScript>& d) {
    d.field("clickClip", &AudioScript::clickClip);
    d.field("settingsClickClip", &AudioScript::settingsClickClip);
    d.field("levelCompleteClip", &AudioScript::levelCompleteClip);
    d.field("levelFailedClip", &AudioScript::levelFailedClip);
    d.method("PlayClickSound", &AudioScript::PlayClickSound);
    d.method("PlaySettingsClickSound", &AudioScript::PlaySettingsClickSound);
    d.method("PlayLevelCompleteSound", &AudioScript::PlayLevelCompleteSound);
    d.method("PlayLevelFailedSound", &AudioScript::PlayLevelFailedSound);
}

void AudioScript::onCreate() {
    // Set at creation, not at start, so that another script's start can already find the player.
    instance = this;
}

void AudioScript::onStart() {
    audioSource = object().get<AudioSource>();
}

void AudioScript::PlayClickSound() {
    playOnce(clickClip);
}

void AudioScript::PlaySettingsClickSound() {
    playOnce(settingsClickClip);
}

void AudioScript::PlayLevelCompleteSound() {
    playOnce(levelCompleteClip);
}

void AudioScript::PlayLevelFailedSound() {
    playOnce(levelFailedClip);
}

void AudioScript::playOnce(const AudioClipRef& clip) {
    // Another script's start may ask for a sound before this one has started.
    if (!audioSource) audioSource = object().get<AudioSource>();
    audioSource->playOneShot(clip);
}

}  // namespace busway
