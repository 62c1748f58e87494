/*
 * Works out how long a clip plays, from its procedural data or from the chunk headers of its WAV
 * file. wavSeconds walks the chunks in file order, takes the byte rate from the format chunk and
 * divides the data chunk's size by it, so no samples are read. clipSeconds falls back to the
 * default length when there is no path or no measurable header.
 */
#include "platform/audio/ClipLength.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/core/AssetRegistry.h"

namespace busway {
namespace {

std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    // Starts at the last, most significant byte, so bytes 0x10 0x02 give 0x0210, whatever the
    // host's byte order.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

std::optional<float> wavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE")
        return std::nullopt;

    std::uint32_t byteRate = 0;
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::string_view id(reinterpret_cast<const char*>(header.data()), 4);
        const std::uint32_t size = littleEndian(header.data() + 4, 4);
        if (id == "fmt " && size >= 16) {
            std::array<unsigned char, 16> format{};
            if (!in.read(reinterpret_cast<char*>(format.data()), format.size())) break;
            byteRate = littleEndian(format.data() + 8, 4);
            // Sixteen bytes are already consumed; this skips any format extension and the pad byte
            // to land on the next chunk header.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // Covers both a data chunk that comes before the format and a zero rate, either of
            // which would divide by zero.
            if (byteRate == 0) break;
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            // Chunks are padded to an even length.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

float clipSeconds(std::string_view clip) {
    const AssetRegistry& registry = AssetRegistry::global();
    if (const ClipData* data = registry.proceduralClip(clip)) return data->duration();
    const std::string path = registry.filePath(AssetKind::AudioClip, clip);
    if (path.empty()) return kDefaultClipSeconds;
    return wavSeconds(path).value_or(kDefaultClipSeconds);
}

}  // namespace busway
