/*
 * Runs the game binary through test::runGame and judges it from outside, by exit status and
 * printed text. A table of bad option values must each fail with its own message. One last run
 * with values inside the ranges must then exit with 0, so a parser that refused everything would
 * not pass.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/GameProcess.h"

namespace busway {
namespace {

// Each value would once run forever, run nothing and pass, or wrap into another number.
TEST(CliNumbers, OutOfRangeOrMeaninglessValuesAreRefusedBeforeTheGameStarts) {
    struct Case {
        const char* arguments;
        // Searched for inside the output, so other printed lines do not matter.
        const char* message;
    };
    const Case cases[] = {
        {"--run-for nan", R"(--run-for: "nan" is not a number from 0.0 to 1000000.0)"},
        {"--run-for 1e300", R"(--run-for: "1e300" is not a number from 0.0 to 1000000.0)"},
        {"--run-for -1", R"(--run-for: "-1" is not a number from 0.0 to 1000000.0)"},
        {"--frame-rate nan", R"(--frame-rate: "nan" is not a number from 1.0 to 1000.0)"},
        {"--frame-rate inf", R"(--frame-rate: "inf" is not a number from 1.0 to 1000.0)"},
        {"--seed -1", R"(--seed: "-1" is not a whole number from 0 to 18446744073709551615)"},
        {"--seed 18446744073709551616",
         R"(--seed: "18446744073709551616" is not a whole number from 0 to 18446744073709551615)"},
        {"--seed 1.5", R"(--seed: "1.5" is not a whole number from 0 to 18446744073709551615)"},
        {"--quality 2e0", R"(--quality: "2e0" is not a whole number from 0 to 4)"},
        {"--autoplay --scenario " BUSWAY_TEST_FIXTURES "/demo/scenarios/loading.scenario",
         "--scenario excludes --autoplay"},
    };
    for (const Case& c : cases) {
        const test::GameRun r = test::runGame(c.arguments, BUSWAY_TEST_FIXTURES "/demo");
        // EXPECT rather than ASSERT, so one failing case still lets the rest of the table run.
        EXPECT_NE(r.status, 0) << c.arguments;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.arguments << "\n" << r.output;
    }
    // The process id in the name keeps test processes running side by side out of each other's
    // data.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("busway-cli-test-" + std::to_string(::getpid()));
    // 18446744073709551615 is 2^64 - 1, the largest seed; the table above refuses the number one
    // higher.
    const test::GameRun fine =
        test::runGame("--data-dir " + data.string() +
                          " --seed 18446744073709551615 --frame-rate 30 --run-for 0.5",
                      BUSWAY_TEST_FIXTURES "/demo");
    EXPECT_EQ(fine.status, 0) << fine.output;
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace busway
