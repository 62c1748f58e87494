#include "platform/audio/OpeningAudioBackend.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <string>
#include <vector>

namespace busway {
namespace {

// Writes down every call it gets, as "play 1 synth/a".
class CallLog : public AudioBackend {
  public:
    explicit CallLog(std::vector<std::string>& calls) : calls_(calls) {}
    void play(AudioVoice voice, const AudioPlayRecord& r) override {
        note("play " + std::to_string(voice) + " " + r.clip);
    }
    void oneShot(AudioVoice voice, const AudioPlayRecord& r) override {
        note("oneShot " + std::to_string(voice) + " " + r.clip);
    }
    void stop(AudioVoice voice) override { note("stop " + std::to_string(voice)); }
    void setGain(AudioVoice voice, float gain) override {
        note("gain " + std::to_string(voice) + " " + std::to_string(gain));
    }
    void setPitch(AudioVoice voice, float pitch) override {
        note("pitch " + std::to_string(voice) + " " + std::to_string(pitch));
    }
    void setPaused(bool paused) override { note(paused ? "pause" : "resume"); }

  private:
    void note(std::string call) { calls_.push_back(std::move(call)); }
    std::vector<std::string>& calls_;
};

AudioPlayRecord clip(const std::string& name) {
    AudioPlayRecord r;
    r.clip = name;
    return r;
}

// The opener waits until the test lets it finish, as a slow device would.
struct SlowDevice {
    std::vector<std::string> calls;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    OpeningAudioBackend::Opener opener() {
        return [this, gate = released] {
            gate.wait();
            return std::make_unique<CallLog>(calls);
        };
    }
};

TEST(OpeningAudioBackendTest, WhatIsAskedWhileItOpensIsPlayedInOrderOnceOpen) {
    SlowDevice device;
    OpeningAudioBackend backend(device.opener());
    backend.setPaused(false);
    backend.play(1, clip("synth/music_menu"));
    backend.oneShot(2, clip("synth/click"));
    backend.setGain(1, 0.5f);
    backend.setPitch(1, 2.0f);
    backend.stop(2);
    EXPECT_FALSE(backend.isOpen());

    device.release.set_value();
    while (!backend.isOpen()) std::this_thread::yield();
    backend.play(3, clip("synth/horn"));
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"resume", "play 1 synth/music_menu", "oneShot 2 synth/click",
                                        "gain 1 " + std::to_string(0.5f),
                                        "pitch 1 " + std::to_string(2.0f), "stop 2",
                                        "play 3 synth/horn"}));
}

// The game's calls and the worker's replay race here: each call lands either in the wait list
// (replayed in order) or on the open device, never both, never lost.
TEST(OpeningAudioBackendTest, CallsRacingTheOpeningAreEachPlayedOnceInOrder) {
    SlowDevice device;
    OpeningAudioBackend backend(device.opener());
    constexpr int kCalls = 2000;
    for (int i = 0; i < kCalls; ++i) {
        if (i == kCalls / 4) device.release.set_value();
        backend.stop(static_cast<AudioVoice>(i));
    }
    while (!backend.isOpen()) std::this_thread::yield();
    ASSERT_EQ(device.calls.size(), static_cast<std::size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i)
        EXPECT_EQ(device.calls[static_cast<std::size_t>(i)], "stop " + std::to_string(i));
}

// Gone before its device opened: it waits for the worker, which still replays what was asked.
TEST(OpeningAudioBackendTest, GoingAwayWhileItOpensWaitsForTheDevice) {
    SlowDevice device;
    {
        OpeningAudioBackend backend(device.opener());
        backend.play(1, clip("synth/engine"));
        std::jthread releaser([&device] { device.release.set_value(); });
    }
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play 1 synth/engine"}));
}

}  // namespace
}  // namespace busway
