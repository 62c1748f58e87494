/*
 * Runs the SDL backend on SDL's dummy driver, so no sound hardware is needed, and checks the
 * levels it renders. Commands go in through the same calls the game uses, and renderNow then mixes
 * on the test's own thread so that the result can be compared. The clips hold one constant level,
 * which makes the output depend on gain, pause and stop but not on playback position. A separate
 * test covers the fallback when the chosen driver cannot be opened.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/AssetRegistry.h"
#include "platform/core/Log.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

AudioPlayRecord request(const char* clip, bool loop, float volume = 1.0f) {
    AudioPlayRecord r;
    r.clip = clip;
    r.loop = loop;
    r.volume = volume;
    return r;
}

// The device keeps running its own buffers meanwhile; the clips here are steady levels, long
// next to a test's run, so what a render sees does not depend on how far the device got.
class SdlAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the driver name from the environment when audio is initialised, so this has to
        // come before open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlAudioBackend::open();
        ASSERT_TRUE(backend) << "SDL's dummy audio driver opens anywhere";
        // Built at the device's own rate, so five seconds of samples last five seconds at pitch 1
        // and even a clip that does not loop outlives the test.
        const ClipData level = ClipData::fromFloats(  // 5 s
            std::vector<float>(5 * static_cast<std::size_t>(backend->sampleRate()), 0.5f),
            backend->sampleRate());
        AssetRegistry::global().addProceduralClip("test/level", level);
    }

    // Every sample of `frames` rendered stereo frames, after the gain glide has settled.
    std::vector<float> render(int frames = 256) {
        // These 1024 frames are thrown away. Without them the first samples after a setGain would
        // still be on their way to the new level and fail the tight tolerance.
        std::vector<float> settle(2 * 1024);
        backend->renderNow(settle.data(), 1024);
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        backend->renderNow(out.data(), frames);
        return out;
    }
    static void expectAll(const std::vector<float>& samples, float value) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_NEAR(samples[i], value, 1e-4f) << "sample " << i;
    }

    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, OpensTheDummyDriverAndPlaysQueuedCommands) {
    EXPECT_EQ(backend->driver(), "dummy");
    EXPECT_GT(backend->sampleRate(), 0);

    backend->play(1, request("test/level", true, 0.8f));
    expectAll(render(), 0.4f);
    backend->setGain(1, 0.5f);
    backend->oneShot(2, request("test/level", false, 0.2f));
    // The loop gives 0.5 * 0.5 = 0.25 and the one-shot 0.5 * 0.2 = 0.1, together 0.35.
    expectAll(render(), 0.35f);

    backend->setPaused(true);
    expectAll(render(), 0.0f);
    backend->setPaused(false);
    backend->stop(2);
    backend->setPitch(1, 2.0f);
    // With the one-shot stopped only 0.25 remains. Doubling the pitch does not alter a constant
    // level, so this shows that the voice survives the change.
    expectAll(render(), 0.25f);
    backend->stop(1);
    expectAll(render(), 0.0f);
}

TEST_F(SdlAudioBackendTest, MoreCommandsThanTheQueueHoldsAreNoneLostNorReordered) {
    backend->play(1, request("test/level", true));
    for (int i = 0; i < 10000; ++i)
        backend->setGain(1, i % 2 ? 1.0f : 0.0f);
    // The loop before this ends on gain 1, as 9999 is odd. Only if this last command arrives, and
    // arrives last, is the level 0.5 * 0.25 = 0.125; otherwise it would be 0.5 or 0.
    backend->setGain(1, 0.25f);
    expectAll(render(), 0.125f);
}

TEST_F(SdlAudioBackendTest, AClipWithoutDataPlaysAsSilenceLoggedOnce) {
    backend->play(1, request("audio/nowhere", true));
    backend->play(1, request("audio/nowhere", true));
    expectAll(render(), 0.0f);
    // Two requests for the same clip must leave a single line. Matching the name with its quotes
    // picks out the lines about this clip from whatever else was logged.
    int lines = 0;
    for (const std::string& line : Log::lines())
        lines += line.find("\"audio/nowhere\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(SdlAudioBackendTest, PlaysWavFilesTheRegistryScanned) {
    const fs::path dir =
        fs::temp_directory_path() / ("busway-sdl-audio-" + std::to_string(getpid()));
    fs::create_directories(dir / "audio");
    {
        // 16-bit mono PCM at 8 kHz, every sample at half scale.
        std::ofstream wav(dir / "audio" / "tone.wav", std::ios::binary);
        auto put = [&](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                wav.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        const std::uint32_t samples = 8000;
        wav << "RIFF";
        // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk and 8 for
        // the data chunk's header make 36, plus two bytes per sample.
        put(36 + 2 * samples, 4);
        wav << "WAVEfmt ";
        // In order: chunk size, PCM, one channel, sample rate, bytes per second (8000 * 2), bytes
        // per frame and bits per sample.
        put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
        wav << "data";
        put(2 * samples, 4);
        for (std::uint32_t i = 0; i < samples; ++i)
            put(16384, 2);
    }
    AssetRegistry::global().scanFolder(dir.string());
    backend->play(1, request("audio/tone", true));
    // Each sample is 16384 / 32768 = 0.5. Converting from 8 kHz to the device's rate interpolates
    // between equal values, so the level stays the same, also where the loop wraps.
    expectAll(render(), 0.5f);
    AssetRegistry::global().clearFiles();
    fs::remove_all(dir);
}

TEST(SdlAudioFallbackTest, ADriverThatDoesNotOpenFallsBackToTheDummyOneWithOneLine) {
    setenv("SDL_AUDIODRIVER", "nonesuch", 1);
    // Emptying the log first lets the test demand exactly one line for the whole fallback.
    Log::clear();
    std::unique_ptr<AudioBackend> backend = openSdlAudioBackend();
    auto* sdl = dynamic_cast<SdlAudioBackend*>(backend.get());
    ASSERT_TRUE(sdl);
    EXPECT_EQ(sdl->driver(), "dummy");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("playing into SDL's dummy driver"), std::string::npos)
        << Log::lines()[0];
}

}  // namespace
}  // namespace busway
