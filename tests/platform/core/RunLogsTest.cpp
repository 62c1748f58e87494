/*
 * Checks what starting a run does to a log folder: older logs are thinned out, the new run gets
 * its own file, and a failure comes back as text. Log is shared by the whole process, so the
 * fixture resets its file after each test.
 */
#include "platform/core/RunLogs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RunLogsTest : ::testing::Test {
    test::TempFolder top;
    // Built from top, so it must be declared after it.
    fs::path logs = top.path() / "logs";
    // The body runs before the members are destroyed, so the log lets go of its file while the
    // folder still exists.
    ~RunLogsTest() override { Log::attachFile({}); }
};

TEST_F(RunLogsTest, ANewRunKeepsTheNewestFilesAndWritesIntoItsOwn) {
    // Older runs, named as runs name their files, and a file of the player's own.
    const char* older[] = {"busway-20240101-000000.000-1.log", "busway-20240102-000000.000-2.log",
                           "busway-20240103-000000.000-3.log", "busway-20240104-000000.000-4.log"};
    for (const char* name : older)
        top.write(fs::path("logs") / name, "old\n");
    top.write("logs/notes.txt", "mine\n");

    std::string error;
    // With a limit of 3, the four old logs and the new one make five, so the two oldest must go.
    // The new file counts towards the limit.
    ASSERT_TRUE(RunLogs::start(logs, error, 3)) << error;
    Log::info("this run");
    Log::attachFile({});

    const std::vector<fs::path> kept = RunLogs::list(logs);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].filename(), older[2]);
    EXPECT_EQ(kept[1].filename(), older[3]);
    EXPECT_NE(contents(kept[2]).find(" this run\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(logs / "notes.txt"));
}

TEST_F(RunLogsTest, AFolderThatCannotBeMadeIsReportedWithItsReason) {
    // A plain file in the parent's place makes creating the folder fail.
    const fs::path blocker = top.write("data", "a file where the data folder should be");
    std::string error;
    EXPECT_FALSE(RunLogs::start(blocker / "logs", error));
    EXPECT_NE(error.find((blocker / "logs").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace busway
