#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"

namespace busway {

// The scene's UI sound player: clicks and the level-complete and level-failed sounds, layered
// over whatever its audio source plays. Each scene that plays these sounds holds its own.
class AudioScript : public Script {
    BUSWAY_COMPONENT(AudioScript)

  public:
    static void describe(Describe<AudioScript>& d);

    AudioClipRef clickClip;
    AudioClipRef settingsClickClip;
    AudioClipRef levelCompleteClip;
    AudioClipRef levelFailedClip;
    // The audio source on this object, fetched when the scene starts.
    Ref<AudioSource> audioSource;

    // The player created last; it names the new scene's one as soon as that is created.
    static inline Ref<AudioScript> instance;

    void onCreate() override;
    void onStart() override;

    void PlayClickSound();
    void PlaySettingsClickSound();
    void PlayLevelCompleteSound();
    void PlayLevelFailedSound();

  private:
    void playOnce(const AudioClipRef& clip);
};

}  // namespace busway
