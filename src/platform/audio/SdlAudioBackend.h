#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace busway {

// Plays through SDL's default audio device: the calls below queue commands that the audio
// thread applies to its Mixer before each buffer it fills. Call it from one thread at a time (the
// game's). Clips are the procedural clips of AssetRegistry::global(), played from the registry's
// own copy, and the WAV files it scanned, read the first time each name plays; a name with
// neither plays as silence, logged once.
class SdlAudioBackend : public AudioBackend {
  public:
    // The default device (48 kHz or what it gives, float or 16-bit stereo); when none opens,
    // SDL's "dummy" driver, with one log line. Null when neither opens.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    void play(AudioVoice voice, const AudioPlayRecord& request) override;
    void oneShot(AudioVoice voice, const AudioPlayRecord& request) override;
    void stop(AudioVoice voice) override;
    void setGain(AudioVoice voice, float gain) override;
    void setPitch(AudioVoice voice, float pitch) override;
    void setPaused(bool paused) override;

    int sampleRate() const;
    std::string driver() const;
    // Mixes `frames` stereo frames into `out` now, as the next device buffer would be (they are
    // taken from the device's stream): for captures and tests.
    void renderNow(float* out, int frames);

  private:
    struct Device;
    explicit SdlAudioBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
};

// The back end the windowed game plugs into its AudioSystem: the SDL one, or the null one (with a
// log line) when SDL opens no audio at all.
std::unique_ptr<AudioBackend> openSdlAudioBackend();

}  // namespace busway
