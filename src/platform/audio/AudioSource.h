#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Describe.h"

namespace busway {

// Plays a clip on its object. The clip and the loop flag take effect at the next play(); volume,
// mute and pitch at once (pitch is the playback rate, kept in Mixer's range; one-shots play at 1).
// A source that stops being live (disabled, or its object deactivated) stops; one with playOnEnable
// starts each time it becomes live. isPlaying() follows the source's own clip, not the one-shots
// layered over it.
//
// Scene fields: clip (none), loop (false), volume (1, 0..1), mute (false), pitch (1, 0.25..4),
// playOnEnable (false).
class AudioSource : public Behaviour {
    BUSWAY_COMPONENT(AudioSource)

  public:
    static void describe(Describe<AudioSource>& d);

    const AudioClipRef& clip() const { return clip_; }
    void setClip(AudioClipRef clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool playOnEnable) { playOnEnable_ = playOnEnable; }

    // Starts the clip from its beginning, replacing what the source played.
    void play();
    void stop();
    // Plays `clip` once over whatever plays, at volume x volumeScale.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    bool isPlaying() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    float gain() const;
    bool canPlay(const AudioClipRef& clip, const char* what) const;
    AudioPlayRecord request(const AudioClipRef& clip, bool oneShot, float gain) const;

    AudioClipRef clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    float pitch_ = 1.0f;
    bool playOnEnable_ = false;

    AudioVoice voice_ = 0;
    bool playing_ = false;
    bool playingLoop_ = false;
    double startedAt_ = 0.0;
    float playingSeconds_ = 0.0f;
};

}  // namespace busway
