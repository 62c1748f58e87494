/*
 * Checks how a session's seed is chosen: a given one wins, otherwise headless runs use 1 and the
 * window asks the system.
 */
#include "app/SessionSeed.h"

#include <gtest/gtest.h>

#include <set>

namespace busway {
namespace {

TEST(SessionSeed, TheWindowedGameSeedsFromTheSystemUnlessASeedIsGiven) {
    int asked = 0;
    // Counts its calls, so the test sees whether the system was asked as well as which seed came
    // out.
    const auto entropy = [&asked] {
        ++asked;
        return std::uint64_t{987654321};
    };
    EXPECT_EQ(sessionSeed(std::nullopt, false, entropy), 987654321u) << "the window";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(sessionSeed(std::nullopt, true, entropy), 1u) << "headless stays repeatable";
    EXPECT_EQ(sessionSeed(42, false, entropy), 42u) << "--seed wins in the window";
    EXPECT_EQ(sessionSeed(7, true, entropy), 7u) << "and headless";
    EXPECT_EQ(sessionSeed(1, false, entropy), 1u) << "even when it is the headless one";
    EXPECT_EQ(asked, 1) << "the system is asked only when no seed is given";
}

TEST(SessionSeed, TheSystemGivesADifferentSeedEachStart) {
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 8; ++i)
        seen.insert(systemEntropy());
    // A set drops duplicates, so eight entries mean no two calls agreed.
    EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
}  // namespace busway
