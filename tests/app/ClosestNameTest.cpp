#include "app/ClosestName.h"

#include <gtest/gtest.h>

namespace busway {
namespace {

const std::vector<std::string> kScenes = {"Startup", "MainMenu", "Level1", "Level2", "Level3"};

struct SuggestionCase {
    std::string typed;
    std::optional<std::string> meant;
};

TEST(ClosestName, SuggestsTheNameWithTheFewestEditsAndNothingForAWildGuess) {
    const SuggestionCase cases[] = {
        {"Level2", "Level2"},   // exact
        {"level2", "Level2"},   // case alone is no edit
        {"Levl2", "Level2"},    // a letter left out
        {"Level22", "Level2"},  // one too many
        {"Levle3", "Level3"},   // two letters swapped
        {"mainmenu", "MainMenu"}, {"Garage", std::nullopt}, {"", std::nullopt},
    };
    for (const SuggestionCase& c : cases)
        EXPECT_EQ(closestName(c.typed, kScenes), c.meant) << c.typed;
}

TEST(ClosestName, NoNamesNoSuggestion) {
    EXPECT_EQ(closestName("Level1", {}), std::nullopt);
}

}  // namespace
}  // namespace busway
