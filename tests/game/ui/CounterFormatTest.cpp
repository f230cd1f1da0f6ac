/*
 * Checks the text that counters show and the level number read from a scene name. Each test runs a
 * table of inputs through one plain function call, with no runtime or scene.
 */
#include "game/ui/CounterFormat.h"
#include "game/ui/MenuManager.h"

#include <gtest/gtest.h>

namespace {

struct Padded {
    int value, digits;
    const char* shown;
};

TEST(CounterFormat, ZeroPaddedToAtLeastTheDigitsAndNeverCut) {
    const Padded cases[] = {
        {123, 7, "0000123"}, {12345678, 7, "12345678"}, {0, 7, "0000000"}, {7, 2, "07"},   {123, 2, "123"},
        {5, 3, "005"},       {180, 3, "180"},           {0, 3, "000"},     {-5, 3, "-005"}, {2147483647, 7, "2147483647"},
    };
    for (const Padded& c : cases) EXPECT_EQ(game::ZeroPadded(c.value, c.digits), c.shown) << c.value;
    // The smallest int, written as a subtraction because 2147483648 does not fit an int. Negating
    // it would overflow as well.
    EXPECT_EQ(game::ZeroPadded(-2147483647 - 1, 3), "-2147483648");
    EXPECT_EQ(game::LivesText(3), "x3");
}

TEST(CounterFormat, TheLevelNumberIsWhatFollowsTheLastDash) {
    struct Case {
        const char* scene;
        int level;
    };
    const Case cases[] = {{"World 1-4", 4}, {"World 1-3", 3}, {"World 2-10", 10}, {"World 01-02", 2},
                          {"Demo", 0},      {"World 1-", 0},  {"World 1-x", 0},   {"World 1-99999999999", 0}};
    // No number, or one too large for an int, gives 0.
    for (const Case& c : cases) EXPECT_EQ(game::MenuManager::LevelNumberOf(c.scene), c.level) << c.scene;
}

}  // namespace
