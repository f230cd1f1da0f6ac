/*
 * Checks what claiming a daily reward pays, what it stores and how its coin shower looks and
 * sounds, then how the reward list is read from JSON. The fixture wires a DailyRewards component
 * to a button, a shower and a sound source in a bare runtime with in-memory settings and a pinned
 * clock. Tests point it at a list of their own, call the click handler directly and read the
 * results back through GameData and Prefs. The list tests need no fixture: they compare whole
 * error texts and load the shipped calendar.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "game/core/Prefs.h"
#include "game/menu/MainMenuHomeScene.h"
#include "game/rewards/CoinShower.h"
#include "game/rewards/DailyRewards.h"
#include "game/rewards/GameData.h"
#include "game/rewards/RewardsDatabase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

using namespace game;

namespace {

RewardsDatabase List(std::vector<Reward> rewards) {
    RewardsDatabase db;
    db.rewards = std::move(rewards);
    return db;
}

class DailyRewardsTest : public ::testing::Test {
protected:
    DailyRewardsTest() {
        settings = engine::StoredSettings::InMemory();
        rt.settings = settings.get();
        rt.audio = &audio;
        // This state is static and outlives a test, so it is cleared here and again in the
        // destructor.
        MainMenuHomeScene::ResetRunState();
        rt.dateTime.PinTo(*engine::LocalDateTime::Parse("2026-12-24T08:00:00"));
        SceneObject* panel = rt.ActiveScene().CreateObject("Panel");
        rewards = panel->AddComponent<DailyRewards>();
        rewards->claimButton = rt.ActiveScene().CreateObject("Claim")->AddComponent<engine::Button>();
        shower = rt.ActiveScene().CreateObject("Shower")->AddComponent<CoinShower>();
        rewards->coinPartical = {shower};
        sfx = rt.ActiveScene().CreateObject("CoinSfx")->AddComponent<engine::AudioSource>();
        sfx->clip = &clip;
        rewards->coinSFXSource = sfx;
        // A starting balance other than zero. The payment test compares differences, so the amount
        // itself does not matter.
        Prefs(rt).SetInt(GameData::CoinsKey, 1000);
    }
    ~DailyRewardsTest() override {
        MainMenuHomeScene::ResetRunState();
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.9 s is 54 frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) rt.Step();
    }

    // The settings and the audio device are declared before rt, so they are destroyed after the
    // runtime that points to them.
    std::unique_ptr<engine::StoredSettings> settings;
    engine::NullAudioDevice audio;
    engine::Runtime rt;
    // The device counts plays under the clip's name, so this text must match the one given to
    // CountPlays.
    engine::AudioClip clip{"coin_shower", std::vector<int16_t>(4410, 0)};
    DailyRewards* rewards = nullptr;
    CoinShower* shower = nullptr;
    engine::AudioSource* sfx = nullptr;
};

struct ClaimCase {
    const char* name;
    int listLength;  // the rest of the list after the first three is 50 coins a day
    int day;         // index claimed
    int coins, metals, gems;  // what it adds
    int next;        // "Next_Reward_Index" afterwards
};

// In the first seven days metals and gems also pay their amount in coins: index 1 adds 5 metals
// and 5 coins. From index 7 on, the reward's own type alone is paid. The next index is (day + 1) %
// listLength, so 6 of seven and 9 of ten both lead to 0.
TEST_F(DailyRewardsTest, TheClaimPaysByTypeAndDay) {
    // Days: Coins 100, Metals 5, Gems 3, then 50 coins a day, except 7 metals on the days past the first week.
    const ClaimCase cases[] = {
        {"a coin reward pays its amount once", 7, 0, 100, 0, 0, 1},
        {"metals pay their amount in coins as well", 7, 1, 5, 5, 0, 2},
        {"gems pay their amount in coins as well", 7, 2, 3, 0, 3, 3},
        {"the seventh day of seven wraps to the first", 7, 6, 50, 0, 0, 0},
        {"day 8 of ten pays by type only", 10, 7, 0, 7, 0, 8},
        {"day 9 of ten pays by type only", 10, 8, 0, 7, 0, 9},
        {"day 10 of ten pays by type only and wraps", 10, 9, 0, 7, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Reward> list{{RewardType::Coins, 100}, {RewardType::Metals, 5}, {RewardType::Gems, 3}};
        // Indices 3 to 6 become 50 coins and later ones 7 metals, so in a list of ten the claims
        // at 7, 8 and 9 each find metals.
        while (static_cast<int>(list.size()) < c.listLength)
            list.push_back(list.size() < 7 ? Reward{RewardType::Coins, 50} : Reward{RewardType::Metals, 7});
        RewardsDatabase db = List(list);
        // The component keeps a pointer to a list that lives for one pass of the loop, so it has
        // to be set again before each click.
        rewards->rewardsDB = &db;
        rewards->nextRewardIndex = c.day;
        int coins = GameData::Coins(rt), metals = GameData::Metals(rt), gems = GameData::Gems(rt);
        // Calling the handler directly allows one claim after another, although a claim makes the
        // button itself not interactable.
        rewards->OnClaimButtonClick();
        EXPECT_EQ(GameData::Coins(rt) - coins, c.coins);
        EXPECT_EQ(GameData::Metals(rt) - metals, c.metals);
        EXPECT_EQ(GameData::Gems(rt) - gems, c.gems);
        // The fallback of -1 matches no expected index, so a key that was never written cannot
        // pass for a wrap to 0.
        EXPECT_EQ(Prefs(rt).GetInt(DailyRewards::NextRewardIndexKey, -1), c.next);
        EXPECT_EQ(rewards->nextRewardIndex, c.next);
    }
}

TEST_F(DailyRewardsTest, AClaimStoresTommorowExactlyOneDayAfterToday) {
    RewardsDatabase db = List(std::vector<Reward>(7, {RewardType::Coins, 10}));
    rewards->rewardsDB = &db;
    Seconds(0.5f);
    rewards->OnClaimButtonClick();
    auto today = engine::LocalDateTime::Parse(Prefs(rt).GetString(MainMenuHomeScene::TodayKey, ""));
    auto tomorrow = engine::LocalDateTime::Parse(Prefs(rt).GetString(MainMenuHomeScene::TommorowKey, ""));
    ASSERT_TRUE(today && tomorrow);
    EXPECT_EQ(today->ToIso(), rt.dateTime.Now().ToIso());
    // The difference is in seconds: 24 * 60 * 60 = 86400.
    EXPECT_EQ(*tomorrow - *today, 86400.0);
    EXPECT_TRUE(MainMenuHomeScene::isDailyRewardClamed);
    EXPECT_FALSE(rewards->claimButton->interactable) << "one claim until the countdown runs out again";
}

// The sound must come between frame 54, where none has played, and frame 66, where one has.
TEST_F(DailyRewardsTest, TheCoinShowerSoundsASecondLaterOnlyWithSoundEffectsOn) {
    RewardsDatabase db = List(std::vector<Reward>(7, {RewardType::Coins, 10}));
    rewards->rewardsDB = &db;
    rewards->OnClaimButtonClick();
    EXPECT_TRUE(shower->IsAlive()) << "the shower shows at once";
    Seconds(0.9f);
    EXPECT_EQ(audio.CountPlays("coin_shower"), 0u);
    Seconds(0.2f);
    EXPECT_EQ(audio.CountPlays("coin_shower"), 1u);

    // A stored 1 means sound effects are off, despite the key's name. With nothing stored, the
    // first claim was heard.
    Prefs(rt).SetInt("IsSoundSFXEnabled", 1);
    // Without this, particles left from the first claim could keep the shower alive and hide a
    // second one that never started.
    shower->Clear();
    rewards->OnClaimButtonClick();
    EXPECT_TRUE(shower->IsAlive()) << "silent, but still shown";
    Seconds(1.5f);
    EXPECT_EQ(audio.CountPlays("coin_shower"), 1u);
}

// Entries are checked before the length of the list: the one-reward lists report their bad type,
// amount or key, not that seven are needed. A misspelt key is likewise reported ahead of the
// amount it leaves missing.
TEST(RewardsDatabaseTest, FaultsAreReportedWithFileAndPointerWhenTheListLoads) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"rewards": [{"type": "Coins", "amount": 1}, {"type": "Coins", "amount": 1}, {"type": "Coins", "amount": 1},
             {"type": "Coins", "amount": 1}, {"type": "Coins", "amount": 1}, {"type": "Coins", "amount": 1}]})",
         "rewards/x.json: /rewards: 6 rewards; the calendar shows 7 days and needs at least that many"},
        {R"({"rewards": [{"type": "Stars", "amount": 1}]})",
         "rewards/x.json: /rewards/0/type: unknown reward type \"Stars\" (known: Metals, Coins, Gems)"},
        {R"({"rewards": [{"type": "Gems", "amount": -4}]})",
         "rewards/x.json: /rewards/0/amount: expected a whole number from 0 to 1000000"},
        {R"({"rewards": [{"type": "Gems", "amont": 4}]})",
         "rewards/x.json: /rewards/0/amont: unknown key (known: type, amount)"},
        {R"([1, 2])", "rewards/x.json: /: expected an object with a \"rewards\" list"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf(RewardsDatabase::FromJson(nlohmann::json::parse(c.json), "rewards/x.json")), c.error);
    }
}

TEST(RewardsDatabaseTest, TheShippedCalendarHasAtLeastAWeek) {
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    auto loaded = RewardsDatabase::Load(rt, "rewards/daily.json");
    ASSERT_TRUE(loaded) << loaded.Error();
    const RewardsDatabase* db = loaded.Value();
    EXPECT_GE(db->rewardsCount(), 7);
    // Indices start at 0, so the count itself is one past the last reward.
    EXPECT_EQ(db->GetReward(db->rewardsCount()).Amount, 0) << "outside the list: logged, and nothing paid";
}

}  // namespace
