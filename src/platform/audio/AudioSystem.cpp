/*
 * Applies a process-wide pause to the audio back end and derives a clock that stands still while
 * it lasts. The flag is set even with no engine, and a system built later picks it up in its
 * constructor. Both routes meet in holdForPause, which ignores repeats so that each held stretch
 * counts once.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/ClipLength.h"
#include "platform/core/Engine.h"

namespace busway {
namespace {

bool globalPause = false;

double realtimeNow() {
    return Engine::exists() ? Time::realtime() : 0.0;
}

}  // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
    holdForPause(globalPause);
}

void AudioSystem::setPaused(bool paused) {
    globalPause = paused;
    if (!Engine::exists()) return;
    if (AudioSystem* system = Engine::current().findSystem<AudioSystem>())
        system->holdForPause(paused);
}

bool AudioSystem::paused() {
    return globalPause;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    backend_->setPaused(held_);
}

double AudioSystem::playbackClock() const {
    const double now = realtimeNow();
    // The running hold is not yet in heldSeconds_: at 10 s, with 1 s held before and a hold since
    // 8 s, the clock reads 7.
    return now - heldSeconds_ - (held_ ? now - heldSince_ : 0.0);
}

float AudioSystem::clipSeconds(std::string_view clip) {
    auto it = clipSeconds_.find(clip);
    if (it == clipSeconds_.end()) it = clipSeconds_.emplace(clip, busway::clipSeconds(clip)).first;
    return it->second;
}

void AudioSystem::holdForPause(bool paused) {
    if (paused == held_) return;
    const double now = realtimeNow();
    if (paused)
        heldSince_ = now;
    else
        heldSeconds_ += now - heldSince_;
    held_ = paused;
    backend_->setPaused(paused);
}

}  // namespace busway
