#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace busway {

// A device back end opened on a worker thread, since opening one can take a tenth of a second
// that the first frames should not wait for. What the game asks for meanwhile is kept in order
// and replayed on the device the moment it is open (so a clip started then sounds from its
// start, a little late); after that every call goes straight to it. Calls come from the game's
// thread; the worker's replay and those calls take turns under one lock, so the device sees one
// caller at a time.
class OpeningAudioBackend : public AudioBackend {
  public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;

    // Starts the worker; an opener that gives nothing leaves a back end that plays nothing.
    explicit OpeningAudioBackend(Opener open);
    // Waits for the worker, so the device is never left half open.
    ~OpeningAudioBackend() override;

    void play(AudioVoice voice, const AudioPlayRecord& request) override;
    void oneShot(AudioVoice voice, const AudioPlayRecord& request) override;
    void stop(AudioVoice voice) override;
    void setGain(AudioVoice voice, float gain) override;
    void setPitch(AudioVoice voice, float pitch) override;
    void setPaused(bool paused) override;

    // Whether the device is open and plays what it is asked.
    bool isOpen() const;

  private:
    using Call = std::function<void(AudioBackend&)>;
    void send(Call call);
    void finish(std::unique_ptr<AudioBackend> device);

    mutable std::mutex mutex_;
    std::unique_ptr<AudioBackend> device_;
    std::vector<Call> waiting_;
    std::future<void> opening_;  // last: the worker ends before the rest goes
};

}  // namespace busway
