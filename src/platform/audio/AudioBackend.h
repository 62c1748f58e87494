#pragma once

#include <cstdint>
#include <string>

namespace busway {

// One audio source's channel: its clip and the one-shots layered over it.
using AudioVoice = std::uint64_t;

// A play request, and what the null back end keeps of it.
struct AudioPlayRecord {
    std::int64_t frame = 0;
    std::string objectName;
    std::string clip;
    bool oneShot = false;
    bool loop = false;
    float volume = 1.0f;  // the gain it plays at: 0 when muted
    float pitch = 1.0f;   // playback rate: 2 plays an octave up in half the time
    // Asked for during the global pause: it waits, silent, until the pause lifts.
    bool paused = false;
};

// Where sound goes: the null back end (headless, tests) or a device back end.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the voice's clip, replacing what it played (one-shots go on).
    virtual void play(AudioVoice voice, const AudioPlayRecord& request) = 0;
    // Layers a clip over the voice; it ends by itself.
    virtual void oneShot(AudioVoice voice, const AudioPlayRecord& request) = 0;
    // Silences the voice and its one-shots.
    virtual void stop(AudioVoice voice) = 0;
    virtual void setGain(AudioVoice voice, float gain) = 0;
    // The voice's playback rate from now on (its one-shots keep theirs).
    virtual void setPitch(AudioVoice voice, float pitch) = 0;
    // Holds everything where it is, or lets it all go on.
    virtual void setPaused(bool paused) = 0;
};

}  // namespace busway
