/*
 * Checks an object that points XCOMPOSEFILE at /dev/null for as long as it lives, unless the
 * variable is already set, and leaves the environment as it found it.
 */
#include "platform/device/EmptyComposeTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace busway {
namespace {

// Returns a copy, because a later setenv or unsetenv may invalidate getenv's pointer. An unset
// variable stays distinct from an empty one.
std::optional<std::string> composeFile() {
    const char* value = std::getenv("XCOMPOSEFILE");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(EmptyComposeTable, NamesAnEmptyFileWhileItLivesUnlessThePlayerNamedOne) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::string during;
    };
    const Case cases[] = {
        {"none named", std::nullopt, "/dev/null"},
        {"the player's own", "/home/player/.XCompose", "/home/player/.XCompose"},
        {"an empty name is the player's too", "", ""},
    };
    for (const Case& c : cases) {
        c.before ? ::setenv("XCOMPOSEFILE", c.before->c_str(), 1) : ::unsetenv("XCOMPOSEFILE");
        {
            // The inner block ends the table's life before the environment is checked again.
            const EmptyComposeTable table;
            EXPECT_EQ(composeFile(), c.during) << c.name;
        }
        EXPECT_EQ(composeFile(), c.before) << c.name << ": the environment as it was";
    }
    ::unsetenv("XCOMPOSEFILE");
}

}  // namespace
}  // namespace busway
