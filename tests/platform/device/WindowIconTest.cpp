/*
 * Checks that a window opens whether or not its icon can be read, and that a failure is reported
 * in the log.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/Window.h"

namespace busway {
namespace {

// Matches only the start of the line, so whatever follows the file name may vary.
bool saidNoIcon(const std::string& file) {
    for (const std::string& line : Log::lines())
        if (line.starts_with("No window icon: " + file)) return true;
    return false;
}

TEST(WindowIcon, TheGamesIconIsReadAndOneThatCannotBeIsSaidInTheLog) {
    const struct {
        std::string file;
        bool readable;
    } cases[] = {
        {BUSWAY_TEST_FIXTURES "/../../dist/icons/hicolor/64x64/apps/busway.png", true},
        {BUSWAY_TEST_FIXTURES "/../../dist/icons/no-such-icon.png", false},
        {BUSWAY_TEST_FIXTURES "/../../dist/busway.desktop", false},  // not a picture
    };
    // A readable icon is recognised by the absence of the message, so both outcomes are checked
    // through the log alone.
    for (const auto& c : cases) {
        Log::clear();
        const Window window(
            WindowOptions{glm::ivec2(320, 180), "Busway icon test", true, std::nullopt, c.file});
        EXPECT_EQ(saidNoIcon(c.file), !c.readable) << c.file;
    }
}

}  // namespace
}  // namespace busway
