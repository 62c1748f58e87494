/*
 * Checks that a screenshot request is queued only for a bare file name, never for a path that
 * could lead out of the attached folder.
 */
#include "platform/device/Screenshots.h"

#include <gtest/gtest.h>

namespace busway {
namespace {

namespace fs = std::filesystem;

TEST(Screenshots, TakeOnlyPlainFileNamesInTheirFolder) {
    Screenshots screenshots;
    screenshots.attachScreen(fs::temp_directory_path() / "busway-shots-names");
    // "..png" is an ordinary name despite its dots. Only "." and ".." themselves name folders.
    for (const char* name : {"Image1.png", "a b.png", "..png"})
        EXPECT_TRUE(screenshots.request(name, 1)) << name;
    for (const char* name :
         {"", ".", "..", "../Image1.png", "/tmp/Image1.png", "shots/Image1.png", "a\\b.png"})
        EXPECT_FALSE(screenshots.request(name, 1)) << name;
    // Three accepted names, so the refused ones left nothing in the queue.
    EXPECT_EQ(screenshots.takeRequests().size(), 3u);
    EXPECT_TRUE(screenshots.takeRequests().empty()) << "each request is handed over once";
}

}  // namespace
}  // namespace busway
