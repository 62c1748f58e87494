/*
 * Translates a source's settings into requests to the audio back end, addressed by a voice that
 * exists only between onEnable and onDisable. A voice of 0 means there is none: setters then just
 * store their value, and canPlay refuses to play. The back end is not asked whether a clip is
 * still sounding; play notes the start time and expected length, and isPlaying compares them with
 * the playback clock.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace busway {
namespace {

AudioSystem& audio() {
    return Engine::current().system<AudioSystem>();
}

}  // namespace

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip_);
    d.field("loop", &AudioSource::loop_);
    d.field("volume", &AudioSource::volume_);
    d.field("mute", &AudioSource::mute_);
    d.field("pitch", &AudioSource::pitch_);
    d.field("playOnEnable", &AudioSource::playOnEnable_);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) audio().backend().setGain(voice_, gain());
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (voice_) audio().backend().setGain(voice_, gain());
}

void AudioSource::setPitch(float pitch) {
    // NaN needs its own case because clamp would let it through.
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
    if (voice_) audio().backend().setPitch(voice_, pitch_);
}

void AudioSource::play() {
    if (!canPlay(clip_, "play")) return;
    AudioSystem& system = audio();
    playing_ = true;
    // Copied so that a later setLoop does not change what isPlaying says about the clip already
    // running.
    playingLoop_ = loop_;
    startedAt_ = system.playbackClock();
    // A clip played faster runs down sooner; later pitch changes are not followed.
    playingSeconds_ = system.clipSeconds(clip_.name) / std::max(pitch_, Mixer::kMinPitch);
    system.backend().play(voice_, request(clip_, false, gain()));
}

void AudioSource::stop() {
    playing_ = false;
    if (voice_) audio().backend().stop(voice_);
}

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!canPlay(clip, "playOneShot")) return;
    // Leaves playing_ and the start time alone, so isPlaying ignores one-shots. A negative scale
    // counts as 0.
    audio().backend().oneShot(voice_, request(clip, true, gain() * std::max(volumeScale, 0.0f)));
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return playingLoop_ || audio().playbackClock() - startedAt_ < playingSeconds_;
}

void AudioSource::onEnable() {
    // The voice has to exist before play, or canPlay would turn the request down.
    voice_ = audio().newVoice();
    if (playOnEnable_) play();
}

void AudioSource::onDisable() {
    // Must come before the voice is cleared, since stop reaches the back end only through a
    // non-zero voice.
    stop();
    voice_ = 0;
}

float AudioSource::gain() const {
    // Clamped again here because a volume read from the scene does not pass through setVolume.
    return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
}

bool AudioSource::canPlay(const AudioClipRef& clip, const char* what) const {
    // An empty clip is refused without a log line, and whatever was playing goes on.
    if (clip.empty()) return false;
    if (voice_) return true;
    Log::info("AudioSource on \"" + object().name() + "\": " + what + " of \"" + clip.name +
              "\" ignored, the source is disabled");
    return false;
}

AudioPlayRecord AudioSource::request(const AudioClipRef& clip, bool oneShot, float gain) const {
    AudioPlayRecord r;
    r.frame = Engine::current().clock().frameCount;
    r.objectName = object().name();
    r.clip = clip.name;
    r.oneShot = oneShot;
    r.loop = !oneShot && loop_;
    r.volume = gain;
    r.pitch = oneShot ? 1.0f : pitch_;
    r.paused = AudioSystem::paused();
    return r;
}

}  // namespace busway
