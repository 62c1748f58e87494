/*
 * Checks how long a clip is taken to last: from its samples if it is procedural, from its header
 * if it is a WAV file, and otherwise a default length. Each test writes small files into a
 * temporary folder; the first one scans it into the global AssetRegistry and asks by clip name,
 * the second reads headers directly by path. Tear-down empties the registry's files and deletes
 * the folder.
 */
#include "platform/audio/ClipLength.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/AssetRegistry.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// Writes the lowest byte first, as RIFF fields need. For example, 22050 is 0x5622, so four bytes
// come out as 22 56 00 00.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A mono 16-bit PCM WAV with `samples` samples, and a chunk before "fmt " as some tools write.
std::string wavBytes(std::uint32_t rate, std::uint32_t samples) {
    std::string fmt, body;
    putLittleEndian(fmt, 1, 2);  // PCM
    putLittleEndian(fmt, 1, 2);  // mono
    putLittleEndian(fmt, rate, 4);
    putLittleEndian(fmt, rate * 2, 4);  // byte rate
    putLittleEndian(fmt, 2, 2);
    putLittleEndian(fmt, 16, 2);
    body += "WAVE";
    body += "LIST";
    // The declared size is 3 though four bytes follow, since RIFF pads odd chunks without counting
    // the pad. A reader that skips just 3 bytes would miss the start of "fmt ".
    putLittleEndian(body, 3, 4);
    body += std::string(4, 'x');  // three bytes and the pad byte
    body += "fmt ";
    putLittleEndian(body, static_cast<std::uint32_t>(fmt.size()), 4);
    body += fmt;
    body += "data";
    putLittleEndian(body, samples * 2, 4);
    body += std::string(samples * 2, '\0');
    std::string file = "RIFF";
    putLittleEndian(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

class ClipLengthTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from sharing, and deleting,
        // one folder.
        dir = fs::temp_directory_path() / ("busway-clips-" + std::to_string(::getpid()));
        fs::create_directories(dir / "audio");
    }
    void TearDown() override {
        AssetRegistry::global().clearFiles();
        fs::remove_all(dir);
    }
    void write(const std::string& relative, const std::string& bytes) {
        std::ofstream(dir / relative, std::ios::binary) << bytes;
    }

    fs::path dir;
};

TEST_F(ClipLengthTest, LengthsComeFromSamplesWavHeadersOrTheDefault) {
    write("audio/horn.wav", wavBytes(22050, 11025));
    write("audio/broken.wav", "RIFF....WAVEjunk");
    write("audio/music.ogg", "OggS");
    AssetRegistry::global().scanFolder(dir.string());
    registerPlaceholderAssets();

    // 11025 samples at 22050 per second last 0.5 s. The broken WAV, the Ogg file and the unknown
    // name further down have no length that can be read here, so they get the default.
    EXPECT_FLOAT_EQ(clipSeconds("audio/horn"), 0.5f);
    EXPECT_FLOAT_EQ(clipSeconds("synth/click"),
                    AssetRegistry::global().proceduralClip("synth/click")->duration());
    EXPECT_FLOAT_EQ(clipSeconds("audio/broken"), kDefaultClipSeconds);
    EXPECT_FLOAT_EQ(clipSeconds("audio/music"), kDefaultClipSeconds);
    EXPECT_FLOAT_EQ(clipSeconds("audio/nowhere"), kDefaultClipSeconds);
}

TEST_F(ClipLengthTest, WavHeadersWithoutFormatOrDataAreRefused) {
    std::string noFormat = "RIFF";
    // The RIFF size is right: "WAVE", "data" and the four-byte size make 12, so only the absent
    // format chunk is left as a reason to refuse.
    putLittleEndian(noFormat, 12, 4);
    noFormat += "WAVEdata";
    putLittleEndian(noFormat, 0, 4);
    write("audio/a.wav", noFormat);
    // Thirty bytes end inside the size field of "fmt ", which occupies bytes 28 to 31, so neither
    // the format nor the data can be read.
    write("audio/b.wav", wavBytes(8000, 4).substr(0, 30));
    EXPECT_FALSE(wavSeconds((dir / "audio/a.wav").string()));
    EXPECT_FALSE(wavSeconds((dir / "audio/b.wav").string()));
    EXPECT_FALSE(wavSeconds((dir / "audio/missing.wav").string()));
}

}  // namespace
}  // namespace busway
