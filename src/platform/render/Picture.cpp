/*
 * Checks and writes RGBA pictures as PNG files, and measures how much their brightness varies.
 * Both functions take the pixels as tightly packed rows of four bytes each.
 */
#include "platform/render/Picture.h"

#include <stb_image_write.h>

#include <algorithm>

namespace busway {
namespace {

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool writePng(const std::string& path, const Picture& image, std::string* error) {
    // Negative sides count as 0 here, as they would wrap to huge values in std::size_t. A 2x3
    // picture needs 2 * 3 * 4 = 24 bytes.
    const std::size_t expected = static_cast<std::size_t>(std::max(image.width, 0)) *
                                 static_cast<std::size_t>(std::max(image.height, 0)) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected)
        return fail(error, "cannot write \"" + path + "\": the image is " +
                               std::to_string(image.width) + "x" + std::to_string(image.height) +
                               " with " + std::to_string(image.rgba.size()) + " bytes");
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4))
        return fail(error, "cannot write \"" + path + "\": the file could not be written");
    return true;
}

int pixelSpread(const Picture& image) {
    // Without a whole pixel the starting values would stay and give 0 - 255 = -255.
    if (image.rgba.size() < 4) return 0;
    int darkest = 255, brightest = 0;
    // Alpha is left out. Pure red gives (299 * 255 + 500) / 1000 = 76.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        // Rec. 601 weights in integers.
        const int luminance =
            (299 * image.rgba[i] + 587 * image.rgba[i + 1] + 114 * image.rgba[i + 2] + 500) / 1000;
        darkest = std::min(darkest, luminance);
        brightest = std::max(brightest, luminance);
    }
    return brightest - darkest;
}

}  // namespace busway
