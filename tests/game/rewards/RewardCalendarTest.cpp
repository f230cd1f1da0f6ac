// The reward calendar on the menu, from content: reached from the welcome panel, filled from the reward
// list, claimed by keys and by touch, shown in a picture (docs/screenshots/rewards-calendar.png); and the
// scripted two days of a player who claims the daily reward and spins the wheel each day.
#include "tests/game/rewards/RewardsFixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/rewards/DailyRewards.h"
#include "game/rewards/GameData.h"
#include "game/rewards/Sector.h"

namespace rewards {
namespace {

// Each test loads the menu and then opens the calendar through the welcome panel, so Load() has to
// come before OpenCalendar(). The helpers look objects up by path in the running scene; Panel ends
// in a slash so that a child's path can be appended directly.
class RewardCalendar : public RewardsFixture {
protected:
    static constexpr const char* Panel = "RewardCalendar/Panel/";
    game::DailyRewards* Calendar() const { return Find("RewardCalendar")->GetComponent<game::DailyRewards>(); }
    /// The amount the highlighted day shows.
    int ShownAmount() {
        // nextRewardIndex counts from 0 but the day objects count from 1, so index 0 reads the
        // label at Days/Day1/Amount. std::stoi throws if that text does not begin with a number.
        int day = Calendar()->nextRewardIndex;
        return std::stoi(Label(std::string(Panel) + "Days/Day" + std::to_string(day + 1) + "/Amount")->text);
    }
    void OpenCalendar() {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(Visible("DailyReward")) << "the welcome panel comes first";
        Tap("DailyReward/Panel/Rewards");
        Seconds(1.6f);  // the cards pop in
        ASSERT_TRUE(Visible("RewardCalendar"));
    }
};

TEST_F(RewardCalendar, TheWelcomePanelLeadsToSevenDaysFilledFromTheList) {
    Load();
    OpenCalendar();
    const char* amounts[] = {"100", "5", "150", "2", "250", "10", "5"};
    for (int i = 0; i < 7; ++i) {
        std::string day = std::string(Panel) + "Days/Day" + std::to_string(i + 1);
        EXPECT_EQ(Label(day + "/Amount")->text, amounts[i]);
        EXPECT_FLOAT_EQ(Find(day)->GetTransform().LocalScale().x, 1) << "popped in";
        // Nothing has been claimed yet, so only i = 0 (Day1) may be pressed and wear the selected
        // face; the other six must do neither.
        EXPECT_EQ(ButtonAt(day)->interactable, i == 0) << "only the days up to today";
        const engine::Sprite* face = Find(day)->GetComponent<engine::Image>()->sprite;
        EXPECT_EQ(face == Calendar()->iconSelectedSprite, i == 0);
    }
    EXPECT_EQ(Find(std::string(Panel) + "Days/Day2/Icon")->GetComponent<engine::Image>()->sprite->name, "icon_metal");
    EXPECT_TRUE(ButtonAt(std::string(Panel) + "Claim")->interactable) << "never claimed: the countdown is over";
    EXPECT_EQ(Label(std::string(Panel) + "Countdown")->text, "CLAIM NOW!");
}

TEST_F(RewardCalendar, ByKeysTheClaimPaysTheShownAmountAndTheCountdownStartsAgain) {
    Load();
    OpenCalendar();
    // Both numbers are read before the claim, so the payout is compared with what the player saw
    // when pressing.
    int before = game::GlobalValue::SavedCoins(*rt), shown = ShownAmount();
    EXPECT_EQ(FocusedName(), "");
    Key(engine::Key::Return);  // the first key shows the focus, on the claim button
    EXPECT_EQ(FocusedName(), "Claim");
    Key(engine::Key::Return);
    EXPECT_EQ(game::GlobalValue::SavedCoins(*rt), before + shown);
    EXPECT_FALSE(ButtonAt(std::string(Panel) + "Claim")->interactable);
    Seconds(1.2f);
    EXPECT_EQ(audio.CountPlays("coin_shower"), 1u);
    Key(engine::Key::Escape);
    EXPECT_FALSE(Visible("RewardCalendar"));
    EXPECT_FALSE(Visible("DailyReward")) << "after a claim the menu goes back to its start page";
    // The claim starts a 24-hour countdown, so as soon as a little of it has run off, the hours
    // read 23.
    Seconds(2.5f);
    EXPECT_EQ(Label("DailyReward/Panel/Timer/Value")->text.substr(0, 3), "23:") << "a day to the next reward";
    EXPECT_FALSE(home->isRewardClamApplicable);
}

TEST_F(RewardCalendar, Picture) {
    Load(menuhome::Morning, true);
    OpenCalendar();
    DrawFrame();
    Save("rewards-calendar");
    Tap(std::string(Panel) + "Claim");
    Seconds(0.5f);
    DrawFrame();
    Save("rewards-calendar-claimed");
}

TEST_F(RewardCalendar, TwoDaysOfRewardAndSpinRaiseTheCoinsByExactlyTheShownAmounts) {
    // The second morning is 25 h 30 min after the first, longer than the day's countdown, so the
    // calendar can be claimed again.
    const char* days[] = {"2026-12-24T08:00:00", "2026-12-25T09:30:00"};
    for (const char* now : days) {
        SCOPED_TRACE(now);
        NewRun();
        Load(now);
        OpenCalendar();
        int coins = game::GlobalValue::SavedCoins(*rt), shown = ShownAmount();
        Tap(std::string(Panel) + "Claim");
        EXPECT_EQ(game::GlobalValue::SavedCoins(*rt), coins + shown);
        Tap(std::string(Panel) + "Close");
        Seconds(0.5f);

        // The balance is read again after the claim, so that the wheel's win is measured alone and
        // not mixed with the calendar's amount.
        coins = game::GlobalValue::SavedCoins(*rt);
        game::WheelController* wheel = OpenWheel();
        ASSERT_NE(wheel, nullptr);
        Key(engine::Key::Return);
        SpinToEnd();
        int won = std::stoi(wheel->wonCoins->text);
        EXPECT_EQ(won, wheel->WinSector->Coins());
        EXPECT_EQ(game::GlobalValue::SavedCoins(*rt), coins + won);
        Key(engine::Key::Escape);
        // The menu comes back within some frames, not at once; the ASSERT keeps the next lines
        // from using a home scene that is not there.
        ASSERT_GT(StepUntil([this] { return rt->ActiveScene().Name() == "MainMenu"; }, 60), 0);
        // The earlier home pointer belonged to the menu that the wheel scene replaced, so it is
        // fetched again from the menu now running.
        home = game::MainMenuHomeScene::Instance;
        Seconds(0.5f);
        EXPECT_FALSE(home->isRewardClamApplicable) << "claimed today: the next one opens tomorrow";
    }
}

}  // namespace
}  // namespace rewards
