/*
 * Checks how option values are formatted, cycled and summed up, using only an in-memory store with
 * no scene or runtime. The options object reads through to the store, so values written straight
 * into the store show in its next answer.
 */
#include "game/options/GameOptions.h"

#include "engine/storage/StoredSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

struct TimeCase {
    float seconds;
    const char* text;
};

class TimerFormatTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimerFormatTest, MinutesSecondsAndHundredths) {
    EXPECT_EQ(GameOptions::FormatTime(GetParam().seconds), GetParam().text);
}

// Minutes run on past 60 with no hours: 3725.5 s is 62 * 60 + 5.5, shown as 62:05.50. Negative and
// not-a-number times both read as zero.
INSTANTIATE_TEST_SUITE_P(Times, TimerFormatTest,
                         ::testing::Values(TimeCase{0, "0:00.00"}, TimeCase{1.1f, "0:01.10"},
                                           TimeCase{59.999f, "0:59.99"},  // never rounded up to a time not reached
                                           TimeCase{65.42f, "1:05.42"}, TimeCase{3725.5f, "62:05.50"},
                                           TimeCase{-3, "0:00.00"},
                                           TimeCase{std::numeric_limits<float>::quiet_NaN(), "0:00.00"}));

class StoredOptionsTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::StoredSettings> store = engine::StoredSettings::InMemory();
    // Built from the store, so it must stay declared after it: members are initialised in
    // declaration order.
    GameOptions options{*store};
};

TEST_F(StoredOptionsTest, GameSpeedCyclesThroughItsChoicesAndReadsAStrayValueAsFullSpeed) {
    std::vector<int> seen;
    // Starts from the default of 100, and the fifth step wraps from 60 back to it.
    for (int i = 0; i < 5; ++i) seen.push_back(options.Cycle(GameOptions::GameSpeedKey, GameOptions::GameSpeeds(), 100));
    EXPECT_EQ(seen, (std::vector<int>{90, 80, 70, 60, 100}));
    store->SetInt(GameOptions::GameSpeedKey, 55);
    EXPECT_EQ(options.GameSpeedPercent(), 100);
    EXPECT_FALSE(options.AnyAssist());
}

TEST_F(StoredOptionsTest, TheAssistSummaryNamesWhatIsOn) {
    EXPECT_EQ(options.AssistSummary(), "");
    store->SetInt(GameOptions::GameSpeedKey, 70);
    store->SetInt(GameOptions::ExtraJumpKey, 1);
    EXPECT_EQ(options.AssistSummary(), "SPEED 70%   EXTRA JUMP");
    EXPECT_TRUE(options.AnyAssist());
}

}  // namespace
}  // namespace game
