/*
 * Forwards audio calls to a device that a worker thread opens, holding them back until it is
 * there. Each public call becomes a closure that send either runs on the device or queues,
 * depending on whether device_ is set. finish swaps one state for the other under the same mutex.
 */
#include "platform/audio/OpeningAudioBackend.h"

#include "platform/audio/NullAudioBackend.h"

namespace busway {

OpeningAudioBackend::OpeningAudioBackend(Opener open)
    : opening_(std::async(std::launch::async, [this, open = std::move(open)] { finish(open()); })) {}

OpeningAudioBackend::~OpeningAudioBackend() {
    opening_.wait();
}

void OpeningAudioBackend::finish(std::unique_ptr<AudioBackend> device) {
    if (!device) device = std::make_unique<NullAudioBackend>();
    // Taken only after the slow opening, and kept through replay and hand-over, so a new call can
    // neither overtake the queued ones nor be left behind in the queue.
    std::lock_guard lock(mutex_);
    for (const Call& call : waiting_)
        call(*device);
    waiting_.clear();
    waiting_.shrink_to_fit();
    device_ = std::move(device);
}

void OpeningAudioBackend::send(Call call) {
    std::lock_guard lock(mutex_);
    if (device_)
        call(*device_);
    else
        waiting_.push_back(std::move(call));
}

bool OpeningAudioBackend::isOpen() const {
    std::lock_guard lock(mutex_);
    return device_ != nullptr;
}

void OpeningAudioBackend::play(AudioVoice voice, const AudioPlayRecord& request) {
    // The request is captured by copy, because the closure may run after the caller's object is
    // gone.
    send([voice, request](AudioBackend& device) { device.play(voice, request); });
}

void OpeningAudioBackend::oneShot(AudioVoice voice, const AudioPlayRecord& request) {
    send([voice, request](AudioBackend& device) { device.oneShot(voice, request); });
}

void OpeningAudioBackend::stop(AudioVoice voice) {
    send([voice](AudioBackend& device) { device.stop(voice); });
}

void OpeningAudioBackend::setGain(AudioVoice voice, float gain) {
    send([voice, gain](AudioBackend& device) { device.setGain(voice, gain); });
}

void OpeningAudioBackend::setPitch(AudioVoice voice, float pitch) {
    send([voice, pitch](AudioBackend& device) { device.setPitch(voice, pitch); });
}

void OpeningAudioBackend::setPaused(bool paused) {
    send([paused](AudioBackend& device) { device.setPaused(paused); });
}

}  // namespace busway
