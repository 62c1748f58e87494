/*
 * Checks that a picture written as PNG reads back unchanged, that failed writes explain
 * themselves, and that the luminance spread is measured as expected. Each test starts from a flat
 * picture and alters single bytes, four to a pixel in the order red, green, blue, alpha.
 */
#include "platform/render/Picture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

namespace busway {
namespace {

Picture filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Picture image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    return image;
}

TEST(WritePng, WritesAFileThatReadsBackTheSame) {
    Picture image = filled(5, 3, 10, 20, 30);
    image.rgba[0] = 250;                      // top-left red
    image.rgba[image.rgba.size() - 2] = 200;  // bottom-right blue
    image.rgba[image.rgba.size() - 1] = 128;  // and half transparent
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / "roundtrip.png").string();
    std::string error;
    ASSERT_TRUE(writePng(path, image, &error)) << error;

    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the buffer is width *
    // height * 4 bytes; `channels` gets the file's own count.
    stbi_uc* read = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    const std::vector<std::uint8_t> back(read, read + width * height * 4);
    stbi_image_free(read);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(back, image.rgba) << "rows stay top first";
}

TEST(WritePng, FailsWithThePathAndTheReason) {
    std::string error;
    const std::string missing = "/nonexistent-folder-for-busway/shot.png";
    EXPECT_FALSE(writePng(missing, filled(2, 2, 0, 0, 0), &error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;

    Picture torn = filled(4, 4, 0, 0, 0);
    // A 4x4 picture needs 64 bytes, so these 10 contradict its size.
    torn.rgba.resize(10);
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "torn.png").string();
    EXPECT_FALSE(writePng(path, torn, &error));
    EXPECT_NE(error.find("4x4 with 10 bytes"), std::string::npos) << error;
}

TEST(PixelSpread, IsTheRangeOfLuminance) {
    EXPECT_EQ(pixelSpread(filled(8, 8, 90, 140, 200)), 0) << "a flat picture";
    EXPECT_EQ(pixelSpread(Picture{}), 0);
    Picture split = filled(2, 1, 0, 0, 0);
    split.rgba[0] = split.rgba[1] = split.rgba[2] = 255;
    EXPECT_EQ(pixelSpread(split), 255);
    Picture greenAndBlue = filled(2, 1, 0, 255, 0);
    // Bytes 4 to 7 are the second pixel, so this turns it from green to blue.
    greenAndBlue.rgba[5] = 0;
    greenAndBlue.rgba[6] = 255;
    // Full green is 0.587 * 255, about 150, and full blue 0.114 * 255, about 29.
    EXPECT_EQ(pixelSpread(greenAndBlue), 150 - 29) << "green weighs more than blue";
}

}  // namespace
}  // namespace busway
