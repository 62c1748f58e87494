/*
 * Stands in for a sound device by logging play and one-shot requests, in call order, into one list
 * that grows until clearRecords.
 */
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace busway {

// Plays nothing and keeps every play request, for tests and scenarios.
class NullAudioBackend : public AudioBackend {
  public:
    // The voice is not kept, so a record alone does not tell which voice asked or by which of the
    // two calls.
    void play(AudioVoice, const AudioPlayRecord& request) override { records_.push_back(request); }
    void oneShot(AudioVoice, const AudioPlayRecord& request) override {
        records_.push_back(request);
    }
    void stop(AudioVoice) override {}
    void setGain(AudioVoice, float) override {}
    void setPitch(AudioVoice, float) override {}
    void setPaused(bool paused) override { paused_ = paused; }

    const std::vector<AudioPlayRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    bool paused() const { return paused_; }

  private:
    std::vector<AudioPlayRecord> records_;
    bool paused_ = false;
};

}  // namespace busway
