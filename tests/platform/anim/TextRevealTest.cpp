/*
 * Checks how a text is revealed by progress, first by calling revealText directly and then by
 * letting a tween drive it over frames. Scrambled reveals draw from the global random generator,
 * so the tween tests seed it before they start.
 */
#include "platform/anim/TextReveal.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/Random.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// The number of characters shown is rounded down: 4 characters at 0.49 give 1.96, so one, and at
// 0.5 two. Progress above 1 counts as 1. Characters, not bytes, are counted, so a two-byte letter
// appears whole.
TEST(TextRevealTest, RevealsWholeCharactersLeftToRight) {
    struct Case {
        const char* target;
        float progress;
        const char* shown;
    };
    for (const Case& c : {
             Case{" 437", 0.0f, ""},
             Case{" 437", 0.49f, " "},
             Case{" 437", 0.5f, " 4"},
             Case{" 437", 0.99f, " 43"},
             Case{" 437", 1.0f, " 437"},
             Case{" 437", 7.0f, " 437"},
             Case{"\xC3\xA9t\xC3\xA9", 0.34f, "\xC3\xA9"},  // "été": never half a character
             Case{"\xC3\xA9t\xC3\xA9", 0.67f, "\xC3\xA9t"},
             Case{"", 0.5f, ""},
         })
        EXPECT_EQ(revealText(c.target, c.progress, false), c.shown)
            << c.target << " at " << c.progress;
}

TEST(TextRevealTest, ScrambledCharactersAreDigitsInTheirPlace) {
    // Eight characters at 0.25 fix the first two; the other six become digits, even where the
    // target has a space or "$".
    const std::string target = " 1250 $ ";
    const std::string text = revealText(target, 0.25f, true);
    ASSERT_EQ(text.size(), target.size());
    EXPECT_EQ(text.substr(0, 2), target.substr(0, 2));
    for (std::size_t i = 2; i < text.size(); ++i)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << text;
}

std::vector<std::string> runReveal(std::uint64_t seed) {
    test::TestEngine t;
    Random::global().seed(seed);
    std::vector<std::string> texts;
    tweenText([&](std::string s) { texts.push_back(std::move(s)); }, " 98765 $ ", 0.4f, true);
    t.run(1.0);
    return texts;
}

TEST(TextRevealTest, AScrambledRevealRepeatsUnderASeedAndEndsOnTheTarget) {
    const std::vector<std::string> first = runReveal(42);
    ASSERT_GT(first.size(), 3u);
    EXPECT_EQ(first, runReveal(42));
    EXPECT_NE(first, runReveal(43));
    EXPECT_EQ(first.back(), " 98765 $ ");
    // The target ends in a space, and scrambling puts a digit there until that place is revealed,
    // so a midway text can't equal it by chance.
    EXPECT_NE(first[first.size() / 2], " 98765 $ ");
    for (std::size_t i = 0; i + 1 < first.size(); ++i)
        EXPECT_EQ(first[i].size(), first.back().size()) << "scrambling keeps the length";
}

}  // namespace
}  // namespace busway
