/*
 * Checks the log's two outputs: a bounded list of lines in memory and an optional file with a time
 * stamp before each line. Both belong to static state, so the fixture silences and empties the log
 * first and puts it back afterwards.
 */
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace busway {
namespace {

// Quiet on stderr and empty in memory while a test writes many lines, as the next test expects.
struct QuietLog : ::testing::Test {
    QuietLog() {
        Log::setEcho(false);
        Log::clear();
    }
    ~QuietLog() override {
        // Detaches a file that a test may have left attached, for instance after a failed ASSERT.
        Log::attachFile({});
        Log::clear();
        Log::setEcho(true);
    }
};

TEST_F(QuietLog, MemoryKeepsOnlyTheNewestLines) {
    const std::size_t written = Log::kKeptLines + 5;
    for (std::size_t i = 0; i < written; ++i)
        Log::info("line " + std::to_string(i));
    const std::vector<std::string> lines = Log::lines();
    ASSERT_EQ(lines.size(), Log::kKeptLines);
    EXPECT_EQ(lines.front(), "line 5");
    EXPECT_EQ(lines.back(), "line " + std::to_string(written - 1));
}

TEST_F(QuietLog, TheFileHasTheLocalTimeInFrontOfEachLineAndMemoryHasTheLineAlone) {
    test::TempFolder folder;
    const std::string file = (folder.path() / "run.log").string();
    ASSERT_TRUE(Log::attachFile(file));
    Log::info("Exit Car button Clicked");
    // Detached before the file is read back, and before the temporary folder goes out of scope.
    Log::attachFile({});

    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_THAT(line, ::testing::MatchesRegex(
                          "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} "
                          "Exit Car button Clicked"));
    EXPECT_EQ(Log::lines(), std::vector<std::string>{"Exit Car button Clicked"});
}

TEST_F(QuietLog, AFileThatCannotBeOpenedIsNotAttached) {
    test::TempFolder folder;
    // The parent folder doesn't exist, so opening must fail.
    const std::string file = (folder.path() / "no-such-folder/run.log").string();
    EXPECT_FALSE(Log::attachFile(file));
    Log::info("still kept in memory");
    EXPECT_TRUE(Log::contains("still kept in memory"));
}

}  // namespace
}  // namespace busway
