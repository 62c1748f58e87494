/*
 * Runs the game with `--scenario` on small script files and judges it by its exit status and
 * printed report. A test writes its scripts into the fixture's temporary folder, passes their
 * paths in one argument string, and searches the output for a `file:line: ` prefix and the closing
 * passed/failed tally. The scripts run against the demo fixture, or against an edited copy of it
 * where the assets themselves have to be at fault.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/GameProcess.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

using test::GameRun;

// The demo fixture unless a test names another assets folder.
GameRun runGame(const std::string& arguments,
                const std::string& assets = BUSWAY_TEST_FIXTURES "/demo") {
    // The `test::` is needed: an unqualified call would find this very function and recurse.
    return test::runGame(arguments, assets);
}

// The process id in the folder's name keeps test processes running side by side apart. Tests
// within one process share the path, so the removal in the destructor is what gives the next one
// an empty folder.
struct ScenarioFiles : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("busway-runner-test-" + std::to_string(::getpid()));
    ScenarioFiles() { fs::create_directories(dir); }
    ~ScenarioFiles() override { fs::remove_all(dir); }
    // Returns the full path, which the tests use both as an argument and as the start of the
    // messages they expect. The stream is a temporary, so the text is flushed and closed before
    // the game is started.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
};

// The files are checked before the first one is run, so the good file, though listed first, does
// not start, and both faults of the bad one are reported.
TEST_F(ScenarioFiles, ABadFileFailsWithItsLineBeforeAnythingRuns) {
    const std::string good = write("good.scenario", "launch\nexpect scene DemoStart\n");
    const std::string bad = write("bad.scenario", "launch\n# fine\nclik Canvas/Start\nrun abc\n");
    const GameRun r = runGame("--scenario " + good + " " + bad);
    EXPECT_EQ(r.status, 1);
    // Comments count as lines: `launch` is 1, `# fine` is 2, so `clik` is reported at 3.
    EXPECT_NE(r.output.find(bad + ":3: unknown command \"clik\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(bad + ":4: "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ok   " + good), std::string::npos) << "nothing runs";
    // The good file appears in neither count, as it was not run.
    EXPECT_TRUE(r.output.ends_with("0 passed, 1 failed\n")) << r.output;
}

TEST_F(ScenarioFiles, AFailedExpectationEndsItsScenarioWithExpectedAndSaw) {
    const std::string failing = write(
        "failing.scenario", "launch\nexpect text Canvas/Status \"Nope\"\nexpect scene Elsewhere\n");
    const std::string passing =
        write("passing.scenario", "launch\nrun 3f\nexpect scene DemoStart\n");
    const GameRun r = runGame("--scenario " + failing + " " + passing);
    // One failed scenario is enough for status 1, even when the last one passes.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(failing + ":2: expected text Canvas/Status \"Nope\", saw \"Ready\""),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find(failing + ":3:"), std::string::npos)
        << "the scenario ended at its first failure";
    EXPECT_TRUE(r.output.ends_with("1 passed, 1 failed\n")) << r.output;
}

// An included file's commands run in its place; a failure there names that file's line and where
// it was included.
TEST_F(ScenarioFiles, AFailureInAnIncludedFileSaysWhereItWasIncluded) {
    // An output stream creates no folders, so this has to come before the write into `parts/`.
    fs::create_directories(dir / "parts");
    const std::string part =
        write("parts/check.steps", "run 3f\nexpect scene DemoStart\nexpect scene Elsewhere\n");
    const std::string including =
        write("including.scenario", "launch\nrun 1f\ninclude parts/check.steps\n");
    const GameRun r = runGame("--scenario " + including);
    EXPECT_EQ(r.status, 1);
    // Both numbers are 3 for different reasons: the failing expectation is the third line of the
    // part, and the `include` is the third line of the scenario.
    const std::string where = fs::path(part).lexically_normal().generic_string() +
                              ":3 (included at " + including + ":3): ";
    EXPECT_NE(r.output.find(where + "expected scene Elsewhere, saw scene \"DemoStart\""), std::string::npos)
        << r.output;
    EXPECT_TRUE(r.output.ends_with("0 passed, 1 failed\n")) << r.output;
}

TEST_F(ScenarioFiles, AGameThatDoesNotStartSaysWhy) {
    const std::string file = write("away.scenario", "launch scene ../../etc/passwd\n");
    const GameRun r = runGame("--scenario " + file);
    EXPECT_EQ(r.status, 1);
    // The reason follows on lines of its own, indented by four spaces, which is why both searches
    // include the indent.
    EXPECT_NE(r.output.find(file + ":1: the game did not start:\n    "), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("    Scene \"../../etc/passwd\" is not in the build list"),
              std::string::npos)
        << r.output;
}

TEST_F(ScenarioFiles, ClicksOnCoveredOrInactiveWidgetsFail) {
    const std::string covered =
        write("covered.scenario", "launch\nclick Canvas/Help\nclick Canvas/Start\n");
    const std::string inactive = write("inactive.scenario", "launch\nclick Canvas/Loading/Bar\n");
    const GameRun r = runGame("--scenario " + covered + " " + inactive);
    EXPECT_NE(
        r.output.find(covered +
                      ":3: expected to press Canvas/Start, saw it covered by Canvas/HelpDialog"),
        std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(inactive + ":2: expected to press Canvas/Loading/Bar, saw it inactive"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(r.output.ends_with("0 passed, 2 failed\n")) << r.output;
}

TEST_F(ScenarioFiles, AScriptFaultFailsTheScenario) {
    // The demo with its status text left unbound: the countdown trips over the empty reference.
    const fs::path assets = dir / "assets";
    // The edit is made on a copy, so the fixture the other tests read stays as it is.
    fs::copy(BUSWAY_TEST_FIXTURES "/demo", assets, fs::copy_options::recursive);
    const fs::path scene = assets / "scenes" / "DemoStart.json";
    std::ifstream in(scene);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string bound = "\"statusText\": \"@Canvas/Status\"";
    // Stops here if the fixture's wording changes; otherwise `replace` would be given `npos` and
    // throw.
    ASSERT_NE(text.find(bound), std::string::npos);
    text.replace(text.find(bound), bound.size(), "\"statusText\": null");
    std::ofstream(scene) << text;

    const std::string s =
        write("fault.scenario", "launch\nclick Canvas/Start\nexpect scene DemoStart\n");
    const GameRun r = runGame("--scenario " + s, assets.string());
    EXPECT_NE(
        r.output.find(s + ":2: expected no script fault, saw \"Script fault: DemoController on "
                          "\"Demo\" used the empty reference \"statusText\""),
        std::string::npos)
        << r.output;
    EXPECT_TRUE(r.output.ends_with("0 passed, 1 failed\n")) << r.output;
}

TEST_F(ScenarioFiles, RunsRepeatExactly) {
    // The expected text is wrong on purpose: the failure message then prints the percentage
    // reached after the 7 frames, which a pass would not show.
    const std::string s =
        write("repeat.scenario",
              "launch\nclick Canvas/Load\nrun 7f\nexpect text Canvas/Loading/Percent \"x\"\n");
    const GameRun first = runGame("--scenario " + s);
    const GameRun second = runGame("--scenario " + s);
    EXPECT_NE(first.output.find("saw \"63%\""), std::string::npos) << first.output;
    // Compares the whole output, so the same file is used twice: a second name would differ in the
    // printed path.
    EXPECT_EQ(first.output, second.output);
}

}  // namespace
}  // namespace busway
