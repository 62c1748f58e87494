#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/AssetRegistry.h"

namespace busway {

// Mixes voices into interleaved stereo floats. It is the audio thread's half of a device back
// end, and a plain function on buffers for tests: nothing in it allocates after construction or
// waits on anything.
//
// A voice plays one clip (looping or once) at its gain and pitch; one-shots layer over it at the
// gain they started with and end by themselves. Clips are mono at their own sample rate and are
// resampled by pitch x clip rate / output rate. The caller keeps every clip alive while the
// mixer may read it. Paused, the mixer outputs silence and nothing moves on.
class Mixer {
  public:
    static constexpr int kMaxVoices = 128;
    static constexpr int kMaxOneShots = 64;
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    explicit Mixer(int outputRate);

    // A null clip clears what the voice played; its one-shots go on.
    void play(AudioVoice voice, const ClipData* clip, bool loop, float gain, float pitch);
    void oneShot(AudioVoice voice, const ClipData* clip, float gain);
    void stop(AudioVoice voice);
    void setGain(AudioVoice voice, float gain);
    void setPitch(AudioVoice voice, float pitch);
    void setPaused(bool paused) { paused_ = paused; }

    // Writes `frames` stereo frames (2 x frames floats), each sample soft-limited into -1..1.
    void mix(float* out, int frames);

    // Clips (the voices' and the one-shots') still sounding.
    int sounding() const;
    int outputRate() const { return outputRate_; }

  private:
    struct Playhead {
        const ClipData* clip = nullptr;
        double position = 0.0;  // in clip samples
        double step = 1.0;      // clip samples per output frame
        bool loop = false;
        float gain = 1.0f;
        float targetGain = 1.0f;
        // Advances by one frame; false once a clip that does not loop has run out.
        bool advance();
        float sample() const;
    };
    struct Voice {
        AudioVoice id = 0;
        Playhead head;
    };
    struct OneShot {
        AudioVoice voice = 0;
        Playhead head;
    };

    Voice* find(AudioVoice voice);
    double stepFor(const ClipData& clip, float pitch) const;

    int outputRate_;
    float gainSlew_;  // the most a voice's gain moves per frame, so changes do not click
    bool paused_ = false;
    std::vector<Voice> voices_;
    std::vector<OneShot> oneShots_;
};

// Soft limiting: the identity up to a knee, then a smooth curve towards +-1 that never reaches it.
float softLimit(float sample);

}  // namespace busway
