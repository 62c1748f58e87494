/*
 * Starts the built program with different command lines and checks its exit status and a piece of
 * its output. The first test runs it against the game's assets, the second runs a copy placed
 * where no data can be found. The statuses are kept apart: 2 for a usage error, 1 for missing
 * data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace busway {
namespace {

const std::string kAssets = BUSWAY_TEST_FIXTURES "/../../assets";

struct CommandLineCase {
    std::string arguments;
    int status;
    std::string says;
};

TEST(Cli, ExitsTwoOnUsageErrorsAndSaysWhatWasWrong) {
    // Must outlive the loop, since one case passes this folder to the game.
    test::TempFolder data;
    const std::string dataDir = " --data-dir " + data.path().string();
    // A case looks for a single piece of text, so --help is run three times, once for each
    // section. Levl2 is near enough to Level2 for a suggestion.
    const CommandLineCase cases[] = {
        {"--version", 0, "busway " BUSWAY_VERSION "\n"},
        {"--help", 0, "Keys:\n"},
        {"--help", 0, "Files:\n"},
        {"--help", 0, "Examples:\n"},
        {"--no-such-option", 2, "--no-such-option"},
        {"--quality 9", 2, "--quality"},
        {"--scene Levl2", 2,
         "no scene of that name in the build list; did you mean Level2?\n"
         "The scenes: Startup Splash MainMenu "},
        {"--scene Garage", 2, "The scenes: "},
        {"--scene Level2 --run-for 0.1" + dataDir, 0, ""},
        {"validate --fields NoSuchType", 2, "no component type named \"NoSuchType\""},
    };
    for (const CommandLineCase& c : cases) {
        const test::GameRun run = test::runGame(c.arguments, kAssets);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

// A copy of the program in a folder of its own: not a build tree, nor an installed copy.
TEST(Cli, AProgramAwayFromItsDataSaysWhereItLookedAndHowToNameTheFolder) {
    test::TempFolder top;
    const std::filesystem::path program = top.path() / "bin/busway";
    std::filesystem::create_directories(program.parent_path());
    // copy_file takes the permissions along, so the copy can be executed.
    std::filesystem::copy_file(BUSWAY_BINARY, program);
    const test::GameRun run = test::runCommand(program.string() + " --headless --run-for 0.1");
    EXPECT_EQ(run.status, 1) << run.output;
    // The program sits in top/bin, so the data folder it names is the neighbouring
    // top/share/busway.
    EXPECT_NE(run.output.find((top.path() / "share/busway").string()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("--assets DIR"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace busway
