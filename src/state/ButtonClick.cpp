/*
 * Looks the click object up afresh on every call, so no pointer is kept across scene loads. A
 * missing object and a missing audio source end in the same log line.
 */
#include "state/ButtonClick.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/Tags.h"

namespace busway {

void playButtonClick() {
    SceneObject* clicker = Engine::current().find(names::buttonclick);
    AudioSource* source = clicker ? clicker->get<AudioSource>() : nullptr;
    if (!source) {
        Log::error(std::string("No click sound: the scene has no active object \"") +
                   names::buttonclick + "\" with an AudioSource");
        return;
    }
    source->play();
}

}  // namespace busway
