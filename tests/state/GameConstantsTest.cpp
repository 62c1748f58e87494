#include "state/GameConstants.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "level/GameplayScript.h"
#include "state/AudioScript.h"

namespace busway {
namespace {

// Other tests change these, so they are read in a freshly started copy of the test binary.
TEST(ProcessStatics, StartAtTheirInitialValues) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool initial = GameConstants::enviormentNo == 1 && !GameplayScript::instance &&
                                 !AudioScript::instance;
            std::exit(initial ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace busway
