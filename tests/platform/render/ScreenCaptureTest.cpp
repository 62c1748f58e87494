/*
 * Runs captureScreen() without a display, once where the file can be written and once where it
 * cannot. The first test compares the returned picture with the PNG decoded from disk, the second
 * looks for the reason in the error text.
 */
#include "platform/render/ScreenCapture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/AssetRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

TEST(ScreenCapture, WritesA1280By720PngIntoFoldersItMakes) {
    // SDL reads this when its video starts, so it has to be set before the engine exists.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    registerPlaceholderAssets();
    test::TestEngine t;
    SceneObject& eye = t.create("Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 1, -4});
    eye.addComponent<Camera>();
    t.create("Box").addComponent<MeshRenderer>().color = Color(1, 0, 0, 1);
    t.frame();

    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "capture" / "nested";
    // Folders left by an earlier run would hide a failure to create them.
    std::filesystem::remove_all(folder);
    const std::string path = (folder / "shot.png").string();
    std::string error;
    const std::optional<Picture> shot = captureScreen(t.engine(), path, &error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 720);
    EXPECT_GT(pixelSpread(*shot), 40) << "a box against the sky";

    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file stores, matching the layout of `rgba`.
    stbi_uc* read = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr) << path << ": " << stbi_failure_reason();
    const bool same = std::equal(shot->rgba.begin(), shot->rgba.end(), read);
    stbi_image_free(read);
    EXPECT_EQ(width * height, 1280 * 720);
    EXPECT_TRUE(same) << "the file holds the returned picture";
}

TEST(ScreenCapture, SaysWhyWhenTheFileCannotBeWritten) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    test::TestEngine t;
    // Linux refuses new folders under /proc even to root, so this fails under any account.
    const std::string path = "/proc/busway-cannot-write-here/shot.png";
    std::string error;
    EXPECT_FALSE(captureScreen(t.engine(), path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("cannot make folder \"/proc/busway-cannot-write-here\""),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace busway
