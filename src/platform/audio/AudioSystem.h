#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace busway {

// Owns the audio back end (the null one until a device back end is plugged in) and the
// playback clock the sources measure their clips on.
//
// The global pause holds all playback: what plays stays "playing" but silent, and its clip
// stops running down. Plays asked for during the pause are still recorded, marked `paused`, and
// sound once the pause lifts. The pause outlives engines (it belongs to the process).
class AudioSystem : public EngineSystem {
  public:
    AudioSystem();

    static void setPaused(bool paused);
    static bool paused();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The recording back end, or nullptr once another one is plugged in.
    NullAudioBackend* recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

    // Real seconds that passed outside the global pause.
    double playbackClock() const;
    AudioVoice newVoice() { return nextVoice_++; }
    // Measured once per clip name.
    float clipSeconds(std::string_view clip);

  private:
    void holdForPause(bool paused);

    std::unique_ptr<AudioBackend> backend_;
    AudioVoice nextVoice_ = 1;
    bool held_ = false;
    double heldSince_ = 0.0;
    double heldSeconds_ = 0.0;
    std::map<std::string, float, std::less<>> clipSeconds_;
};

}  // namespace busway
