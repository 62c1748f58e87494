#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace busway {

// An RGBA8 picture, top row first (as files and screens read).
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Writes a PNG; on failure returns false and says why in *error (when given).
bool writePng(const std::string& path, const Picture& image, std::string* error);

// The difference between the brightest and darkest pixel luminance (0..255): a blank or broken
// frame reads near 0.
int pixelSpread(const Picture& image);

}  // namespace busway
