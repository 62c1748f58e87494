#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SpscQueue.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/Log.h"

namespace busway {
namespace {

constexpr int kWantedRate = 48000;
constexpr int kWantedFrames = 1024;

struct Command {
    enum class Kind { Play, OneShot, Stop, Gain, Pitch, Pause };
    Kind kind = Kind::Stop;
    AudioVoice voice = 0;
    const ClipData* clip = nullptr;
    bool flag = false;  // loop for Play, paused for Pause
    float gain = 1.0f;
    float pitch = 1.0f;
};

bool supportedFormat(SDL_AudioFormat format) {
    return format == AUDIO_F32SYS || format == AUDIO_S16SYS;
}

// A WAV file as mono 16-bit samples at its own rate; empty samples when SDL cannot read it.
ClipData loadWav(const std::string& path) {
    ClipData clip;
    SDL_AudioSpec wavFormat{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &bytes, &length)) {
        Log::error("Audio: cannot read \"" + path + "\": " + SDL_GetError());
        return clip;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                          1, wavFormat.freq) >= 0) {
        std::vector<Uint8> work(static_cast<std::size_t>(length) * cvt.len_mult);
        std::memcpy(work.data(), bytes, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            clip.sampleRate = wavFormat.freq;
            clip.samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
            std::memcpy(clip.samples.data(), work.data(),
                        clip.samples.size() * sizeof(std::int16_t));
        }
    }
    if (clip.samples.empty())
        Log::error("Audio: cannot convert \"" + path + "\": " + SDL_GetError());
    SDL_FreeWAV(bytes);
    return clip;
}

}  // namespace

struct SdlAudioBackend::Device {
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec output{};
    Mixer mixer;
    std::vector<float> scratch;  // one device buffer of stereo floats
    SpscQueue<Command, 4096> commands;
    // What each clip name plays: the registry's own clip (it keeps it for the process), a WAV
    // file's samples owned here so the audio thread may read them until the device closes, or
    // null for a name that has no data (logged once).
    std::map<std::string, const ClipData*, std::less<>> clips;
    std::vector<std::unique_ptr<ClipData>> files;

    Device() : mixer(kWantedRate) {}

    ~Device() {
        // Closing waits for a running callback; after it nothing reads the mixer or the clips.
        if (id) SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static void callback(void* self, Uint8* stream, int length) {
        static_cast<Device*>(self)->fill(stream, length);
    }

    // The ring's consumer: always under the device lock, which SDL holds around the callback and
    // the game's thread takes in send() and renderNow().
    void drain() {
        Command c;
        while (commands.pop(c))
            apply(c);
    }

    void apply(const Command& c) {
        switch (c.kind) {
            case Command::Kind::Play:
                mixer.play(c.voice, c.clip, c.flag, c.gain, c.pitch);
                break;
            case Command::Kind::OneShot:
                mixer.oneShot(c.voice, c.clip, c.gain);
                break;
            case Command::Kind::Stop:
                mixer.stop(c.voice);
                break;
            case Command::Kind::Gain:
                mixer.setGain(c.voice, c.gain);
                break;
            case Command::Kind::Pitch:
                mixer.setPitch(c.voice, c.pitch);
                break;
            case Command::Kind::Pause:
                mixer.setPaused(c.flag);
                break;
        }
    }

    void fill(Uint8* stream, int length) {
        drain();
        const bool asFloat = output.format == AUDIO_F32SYS;
        const int frameBytes = output.channels * (asFloat ? 4 : 2);
        const int maxFrames = static_cast<int>(scratch.size() / 2);
        int frames = length / frameBytes;
        while (frames > 0) {
            const int n = std::min(frames, maxFrames);
            mixer.mix(scratch.data(), n);
            write(stream, n);
            stream += static_cast<std::ptrdiff_t>(n) * frameBytes;
            frames -= n;
        }
    }

    // Our stereo frames into the device's channels: the first two get left and right, any
    // further ones the centre.
    void write(Uint8* stream, int frames) const {
        const int channels = output.channels;
        const bool asFloat = output.format == AUDIO_F32SYS;
        for (int i = 0; i < frames; ++i) {
            const float left = scratch[2 * static_cast<std::size_t>(i)];
            const float right = scratch[2 * static_cast<std::size_t>(i) + 1];
            const float centre = 0.5f * (left + right);
            for (int ch = 0; ch < channels; ++ch) {
                const float value = channels == 1 ? centre
                                    : ch == 0     ? left
                                    : ch == 1     ? right
                                                  : centre;
                const int index = i * channels + ch;
                if (asFloat)
                    reinterpret_cast<float*>(stream)[index] = value;
                else
                    reinterpret_cast<Sint16*>(stream)[index] =
                        static_cast<Sint16>(std::lrint(value * 32767.0f));
            }
        }
    }

    // The game's thread: never drops a command; a full ring is drained under the device lock.
    void send(const Command& c) {
        if (commands.push(c)) return;
        SDL_LockAudioDevice(id);
        drain();
        apply(c);
        SDL_UnlockAudioDevice(id);
    }

    // The audio subsystem and its default device, playing; null (SDL's error set) if either
    // fails. A device that insists on a sample format we do not write gets SDL's conversion.
    static std::unique_ptr<Device> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        auto device = std::make_unique<Device>();
        SDL_AudioSpec want{};
        want.freq = kWantedRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kWantedFrames;
        want.callback = &Device::callback;
        want.userdata = device.get();
        SDL_AudioSpec& have = device->output;
        device->id =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE);
        if (device->id && !supportedFormat(have.format)) {
            SDL_CloseAudioDevice(device->id);
            device->id =
                SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        }
        if (!device->id) return nullptr;  // its destructor leaves the subsystem
        // A new device starts paused: its callback runs only once the mixer matches it.
        device->mixer = Mixer(have.freq);
        device->scratch.assign(2 * static_cast<std::size_t>(std::max<int>(have.samples, 1)), 0.0f);
        SDL_PauseAudioDevice(device->id, 0);
        return device;
    }

    const ClipData* clip(const std::string& name) {
        auto it = clips.find(name);
        if (it != clips.end()) return it->second;
        const ClipData* data = nullptr;
        const AssetRegistry& registry = AssetRegistry::global();
        if (const ClipData* procedural = registry.proceduralClip(name)) {
            data = procedural;
        } else if (const std::string path = registry.filePath(AssetKind::AudioClip, name);
                   path.ends_with(".wav")) {
            auto file = std::make_unique<ClipData>(loadWav(path));
            if (!file->samples.empty()) data = files.emplace_back(std::move(file)).get();
        } else if (!path.empty()) {
            Log::info("Audio: \"" + path + "\" is not a WAV file; clip \"" + name +
                      "\" plays as silence");
        } else {
            Log::info("Audio: no sound data for clip \"" + name + "\"; it plays as silence");
        }
        return clips.emplace(name, data).first->second;
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    std::unique_ptr<Device> device = Device::open();
    if (!device) {
        Log::info(std::string("Audio: no sound device (") + SDL_GetError() +
                  "); playing into SDL's dummy driver");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = Device::open();
    }
    if (!device) return nullptr;
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(device)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

SdlAudioBackend::~SdlAudioBackend() = default;

void SdlAudioBackend::play(AudioVoice voice, const AudioPlayRecord& request) {
    device_->send({Command::Kind::Play, voice, device_->clip(request.clip), request.loop,
                   request.volume, request.pitch});
}

void SdlAudioBackend::oneShot(AudioVoice voice, const AudioPlayRecord& request) {
    device_->send(
        {Command::Kind::OneShot, voice, device_->clip(request.clip), false, request.volume, 1.0f});
}

void SdlAudioBackend::stop(AudioVoice voice) {
    device_->send({Command::Kind::Stop, voice});
}

void SdlAudioBackend::setGain(AudioVoice voice, float gain) {
    device_->send({Command::Kind::Gain, voice, nullptr, false, gain});
}

void SdlAudioBackend::setPitch(AudioVoice voice, float pitch) {
    device_->send({Command::Kind::Pitch, voice, nullptr, false, 1.0f, pitch});
}

void SdlAudioBackend::setPaused(bool paused) {
    device_->send({Command::Kind::Pause, 0, nullptr, paused});
}

int SdlAudioBackend::sampleRate() const {
    return device_->output.freq;
}

std::string SdlAudioBackend::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlAudioBackend::renderNow(float* out, int frames) {
    SDL_LockAudioDevice(device_->id);
    device_->drain();
    device_->mixer.mix(out, frames);
    SDL_UnlockAudioDevice(device_->id);
}

std::unique_ptr<AudioBackend> openSdlAudioBackend() {
    if (std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::open()) return backend;
    Log::error(std::string("Audio: SDL opens no audio driver (") + SDL_GetError() +
               "); the game plays silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace busway
