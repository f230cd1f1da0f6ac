// The home page of the main menu: what it stores, the welcome panel, the reward countdown, the gift
// calendar and the coin offer, in the real menu scene.
#include "tests/game/menu/MenuHomeFixture.h"

#include "engine/ui/Image.h"
#include "game/ads/AdController.h"

namespace menuhome {
namespace {

using game::MainMenuHomeScene;

// Runs the menu scene on a settings store and a pinned clock, and checks how stored values, dates
// and taps turn into panels, rewards and pages. State that the scene reads at its start is written
// before Load; Seconds, Frame and StepUntil then let the timed parts run. The settings outlive a
// Load, and so do static members such as isAlreadyDailyRewardShown, which is how a return to the
// menu differs from a new run. The countdown and the gift calendar are separate: one measures
// seconds between two dates, the other compares the day of the month.
class HomeScene : public MenuHomeFixture {};

TEST_F(HomeScene, AFreshStoreReadsAsItsDefaultsAndTheStartWritesWhatItCounted) {
    Load();
    struct Case {
        const char* key;
        std::string stored;  // after the first start; "" for a key left unwritten
    };
    const Case cases[] = {
        {"IsWelcomeScreenShown", ""},       // the panel shows "Welcome" until Home is pressed
        {"RemainingTime", Morning},         // the moment the scene started
        {"lastDate", "24"},                 // the day of the month counted
        {"Day", "0"},                       // the first day of the calendar
        {"IsClampRequest", "0"},            // a new day: today's gift is open
        {"Tommorow", ""}, {"Today", ""},    // written by the daily rewards only
        {"IsSoundSFXEnabled", ""}, {"IsMusicSFXEnabled", ""}, {"IsVibrationEnabled", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.stored.empty()) {
            EXPECT_FALSE(settings->HasKey(c.key));
            continue;
        }
        std::string got = settings->GetString(c.key, "");
        // A key stored as an integer can read as empty text, so the integer is tried next: "Day"
        // gives 0 and is compared as "0". The -1 would show a key that holds neither.
        if (got.empty()) got = std::to_string(settings->GetInt(c.key, -1));
        EXPECT_EQ(got, c.stored);
    }
    EXPECT_TRUE(Visible("DailyReward/Panel/Title"));
    EXPECT_TRUE(ButtonAt("DailyReward/Panel/Claim")->interactable);
    EXPECT_EQ(Label("StartMenu/Sound/Label")->text, "SOUND ON");
    EXPECT_EQ(Label("StartMenu/Coins/Value")->text, "25") << "a new player owns 25 coins";
    EXPECT_EQ(settings->GetInt("Coins", 0), 25);
    EXPECT_TRUE(home->isRewardClamApplicable) << "no reward ever claimed: the countdown ends at once";
}

TEST_F(HomeScene, TheFirstVisitWelcomesWithHomeAndLaterRunsWelcomeBackOnceWithResume) {
    Load();
    EXPECT_TRUE(Visible("DailyReward"));
    EXPECT_EQ(Label("DailyReward/Panel/Title")->text, "Welcome");
    EXPECT_TRUE(Visible("DailyReward/Panel/Home"));
    EXPECT_FALSE(Visible("DailyReward/Panel/Resume"));
    EXPECT_FALSE(Visible("DailyReward/Panel/TitleBack"));
    Tap("DailyReward/Panel/Home");
    EXPECT_FALSE(Visible("DailyReward"));
    EXPECT_EQ(settings->GetInt("IsWelcomeScreenShown", 0), 1);

    Load();  // back in the menu in the same run: dealt with already
    EXPECT_FALSE(Visible("DailyReward"));

    // IsWelcomeScreenShown stays 1 in the store, so the new run shows the panel again, this time
    // with the Welcome Back title and Resume in place of Home.
    NewRun();
    Load();
    EXPECT_TRUE(Visible("DailyReward"));
    EXPECT_EQ(Label("DailyReward/Panel/TitleBack")->text, "Welcome Back");
    EXPECT_FALSE(Visible("DailyReward/Panel/Title"));
    EXPECT_FALSE(Visible("DailyReward/Panel/Home"));
    ASSERT_TRUE(Visible("DailyReward/Panel/Resume"));
    Tap("DailyReward/Panel/Resume");
    EXPECT_EQ(MainMenuHomeScene::isAlreadyDailyRewardShown, 1);
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "World 1-1"; }, 30), 0)
        << "Resume plays the last level played";
}

TEST_F(HomeScene, CountdownTextsShowHoursOfTheDayMinutesAndSecondsUnpadded) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Hours wrap at 24 and the fraction of a second is dropped: 90000 seconds are 25 hours and
    // read 1:0:0, a full day reads 0:0:0, and 59.75 reads as 59.
    for (const Case& c : {Case{86400, "0:0:0"}, Case{86399, "23:59:59"}, Case{5 * 3600 + 3 * 60 + 9, "5:3:9"},
                          Case{59.75, "0:0:59"}, Case{90000, "1:0:0"}})
        EXPECT_EQ(MainMenuHomeScene::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(HomeScene, ACountdownOfADayShowsEachSecondOnALabelThatStaysShown) {
    settings->SetString("Tommorow", "2026-12-25T08:00:00");
    Load();
    engine::Text* timer = Label("DailyReward/Panel/Timer/Value");
    EXPECT_DOUBLE_EQ(home->totalSeconds, 86400) << "measured from the scene's start";
    Seconds(1);
    EXPECT_EQ(timer->text, "0:0:0") << "the day is not shown";
    EXPECT_TRUE(timer->GameObject().ActiveInHierarchy()) << "the player reads the time left";
    Seconds(1);
    // The label trails the stored count by one second: 23:59:59 is 86399, while the count saved
    // below is already 86398.
    EXPECT_EQ(timer->text, "23:59:59");
    EXPECT_TRUE(timer->GameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(settings->GetFloat("IsGameStarted", 0), 86398);
    EXPECT_EQ(settings->GetInt("IsGameStarted", 0), 0) << "a float read as an integer gives the default";
    EXPECT_FALSE(home->isRewardClamApplicable);
}

TEST_F(HomeScene, AfterAClaimTheCountdownMeasuresFromTheClaimAndEndsClaimable) {
    // Set before Load, as the length is worked out when the scene starts. With the flag the start
    // point is "Today", 07:59:57, which leaves 3 seconds to 08:00:00; from the scene's own start
    // at 08:00:00 nothing would be left.
    MainMenuHomeScene::isDailyRewardClamed = true;
    settings->SetString("Today", "2026-12-24T07:59:57");
    settings->SetString("Tommorow", "2026-12-24T08:00:00");
    Load();
    EXPECT_DOUBLE_EQ(home->totalSeconds, 3);
    Seconds(2);
    EXPECT_FALSE(home->isRewardClamApplicable);
    Seconds(1.1f);
    EXPECT_TRUE(home->isRewardClamApplicable);
    // The text trails the count by a second, so the last one written is 0:0:1 and the end itself
    // writes no 0:0:0.
    EXPECT_EQ(Label("DailyReward/Panel/Timer/Value")->text, "0:0:1");
}

TEST_F(HomeScene, UnreadableDatesKeepThePreviousLengthAndMakeTheRewardClaimable) {
    // The last two have the right shape but name a day or an hour that does not exist, so matching
    // the format is not enough to be read as a date.
    for (const char* text : {"", "garbage", "12/25/2026 08:00:00", "2026-02-30T08:00:00", "2026-12-25T25:00:00"}) {
        SCOPED_TRACE(text);
        settings->SetString("Tommorow", text);
        Load();
        // A freshly loaded scene has had no good dates yet, so the previous length it keeps is 0
        // and the reward opens at once.
        EXPECT_EQ(home->totalSeconds, 0);
        EXPECT_TRUE(home->isRewardClamApplicable);
        EXPECT_EQ(Label("DailyReward/Panel/Timer/Value")->text, "READY") << "the label keeps its text";
    }
    // Within one scene a restart with unreadable dates keeps the length the last good dates gave.
    settings->SetString("Tommorow", "2026-12-24T09:00:00");
    // From the scene's start at 08:00 to 09:00 is 3600 seconds, the length that has to survive the
    // next call.
    home->StartRewardCountdown();
    settings->SetString("Tommorow", "not a date");
    home->StartRewardCountdown();
    EXPECT_DOUBLE_EQ(home->totalSeconds, 3600);
}

TEST_F(HomeScene, TheGiftCalendarMovesOnOneDayEachNewDayAndOpensTheClaim) {
    struct Case {
        const char* lastDate;  // stored before the check; nullptr: never counted
        int day;               // stored "Day" before
        int claimed;           // stored "IsClampRequest" before
        int dayAfter;
        bool claimOpen;
    };
    // "Day" counts from 0, so a stored 6 is the seventh day. The clock stands on the 24th: a
    // stored "23" turns 5 into 6, and both 6 and 9 into 0, while a stored "24" leaves the day and
    // the claim as they are.
    const Case cases[] = {
        {nullptr, 0, 0, 0, true},  // the first day ever
        {"23", 0, 1, 1, true},     // yesterday's gift was claimed: a new day, a new gift
        {"23", 5, 0, 6, true},     // day 7 is reached too
        {"23", 6, 1, 0, true},     // after the seventh day the week starts again
        {"23", 9, 0, 0, true},     // a stored day out of range starts again
        {"24", 3, 1, 3, false},    // checked already today and claimed: nothing changes, the claim stays shut
        {"24", 3, 0, 3, true},     // checked today, not claimed yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lastDate ? c.lastDate : "none") << " day " << c.day);
        // The store would otherwise carry the previous case's date, day and claim into this one.
        // The welcome flag is put back because it goes with the rest.
        settings->DeleteAll();
        settings->SetInt("IsWelcomeScreenShown", 1);
        if (c.lastDate) settings->SetString("lastDate", c.lastDate);
        settings->SetInt("Day", c.day);
        settings->SetInt("IsClampRequest", c.claimed);
        Load();
        EXPECT_EQ(settings->GetInt("Day", -1), c.dayAfter);
        EXPECT_EQ(settings->GetString("lastDate", ""), "24");
        EXPECT_EQ(ButtonAt("DailyReward/Panel/Claim")->interactable, c.claimOpen);
        // The check during Load has stored "24" as the last date, so this one finds the same day
        // and must not advance again.
        home->timeCalculation();
        EXPECT_EQ(settings->GetInt("Day", -1), c.dayAfter) << "a second check on the same day changes nothing";
        // Exactly one marker is enabled, at the index of the stored day: with "Day" at 0 it is the
        // first, the marker of day 1.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(home->hideOfffer[size_t(i)]->Enabled(), i == c.dayAfter) << "marker of day " << i + 1;
    }
}

TEST_F(HomeScene, EachCalendarDayGrantsItsGiftASecondAfterTheClaim) {
    struct Case {
        int day, coins, bullets, lives;
    };
    // Index 6 gives coins and bullets together. The indexes 7 and -1 lie outside the calendar: the
    // claim still closes, but coins, bullets and lives stay as they were.
    const Case cases[] = {{0, 200, 0, 0}, {1, 300, 0, 0}, {2, 0, 50, 0}, {3, 0, 0, 1},
                          {4, 200, 0, 0}, {5, 300, 0, 0}, {6, 300, 50, 0}, {7, 0, 0, 0}, {-1, 0, 0, 0}};
    Load();
    DismissWelcome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // Fixed balances keep one case's gift out of the next one's sums: day 6 ends with 400
        // coins, 53 bullets and 3 lives.
        settings->SetInt("Coins", 100);
        settings->SetInt("Bullets", 3);
        settings->SetInt("Lives", 3);
        settings->SetInt("Day", c.day);
        // The claim before this one left the request at 1 and the button shut, so both are opened
        // again by hand.
        settings->SetInt("IsClampRequest", 0);
        ButtonAt("DailyReward/Panel/Claim")->interactable = true;
        home->OnClickClamp();
        EXPECT_FALSE(ButtonAt("DailyReward/Panel/Claim")->interactable);
        EXPECT_EQ(settings->GetInt("IsClampRequest", 0), 1);
        // The two waits lie on either side of the one-second delay: nothing is paid at 0.5
        // seconds, and the gift is there at 1.1.
        Seconds(0.5f);
        EXPECT_EQ(settings->GetInt("Coins", 0), 100) << "the gift comes after a second";
        Seconds(0.6f);
        EXPECT_EQ(settings->GetInt("Coins", 0), 100 + c.coins);
        EXPECT_EQ(settings->GetInt("Bullets", 0), 3 + c.bullets);
        EXPECT_EQ(settings->GetInt("Lives", 0), 3 + c.lives);
    }
}

TEST_F(HomeScene, MissingBulletsAndLivesCountFromThreeWhenAGiftAddsToThem) {
    // GrantGift is static and works here on a runtime given nothing but the settings, with no
    // scene loaded. The runtime gets a plain pointer, so the fixture's store has to outlive it.
    engine::Runtime run;
    run.settings = settings.get();
    // Day 6 adds 300 coins to the 25 a new purse holds, and 50 bullets to the 3 assumed for a
    // missing key.
    EXPECT_TRUE(MainMenuHomeScene::GrantGift(run, 6));
    EXPECT_EQ(settings->GetInt("Bullets", 0), 53);
    EXPECT_EQ(settings->GetInt("Coins", 0), 325) << "the purse starts at 25";
    EXPECT_TRUE(MainMenuHomeScene::GrantGift(run, 3));
    EXPECT_EQ(settings->GetInt("Lives", 0), 4);
}

TEST_F(HomeScene, TheClockMovesTheCountdownAndTheCalendar) {
    settings->SetString("Tommorow", "2026-12-25T08:00:00");
    Load("2026-12-24T08:00:00");
    EXPECT_DOUBLE_EQ(home->totalSeconds, 86400);
    EXPECT_EQ(settings->GetInt("Day", -1), 0);
    DismissWelcome();
    home->OnClickClamp();
    Seconds(1.1f);
    // The first day's 200 coins on top of the starting 25.
    EXPECT_EQ(settings->GetInt("Coins", 0), 225);

    // The store is kept from the first Load, so the reward is still due at 08:00 on the 25th. Only
    // 23 hours have passed, but the day of the month is no longer the stored 24, and that alone
    // moves the calendar.
    Load("2026-12-25T07:00:00");  // the next morning, an hour before the reward
    EXPECT_DOUBLE_EQ(home->totalSeconds, 3600);
    EXPECT_EQ(settings->GetString("RemainingTime", ""), "2026-12-25T07:00:00");
    EXPECT_EQ(settings->GetInt("Day", -1), 1) << "a new day moves the calendar on";
    EXPECT_EQ(settings->GetInt("IsClampRequest", -1), 0);
    EXPECT_TRUE(ButtonAt("DailyReward/Panel/Claim")->interactable);

    // The pinned clock advances with the frames.
    Seconds(2);
    EXPECT_EQ(rt->dateTime.Now().ToIso(), "2026-12-25T07:00:02");
}

TEST_F(HomeScene, TheCoinOfferPaysWhatTheAdvertisementReportsAndAsksForTheNext) {
    Load();
    DismissWelcome();
    auto* ads = game::AdController::instance;
    ASSERT_NE(ads, nullptr);
    // Counted before the tap, so that the check below measures the one request the offer adds and
    // not those made when the scene started.
    int requests = ads->rewardedRequests;
    Tap("StartMenu/CoinOffer");
    EXPECT_EQ(ads->lastRewardedIndex, 0) << "the coin reward";
    EXPECT_TRUE(Visible("NoVideoAds/Panel")) << "the stand-in has no advertisement ready";
    Tap("NoVideoAds/Panel/Box/Ok");
    EXPECT_FALSE(Visible("NoVideoAds/Panel"));
    // The result is delivered by calling AdResult directly: 50 on the starting 25 makes 75. Once
    // it has been paid, the second result further down finds no open offer and the total stays at
    // 75.
    game::AdsManager::AdResult(false, 50);
    EXPECT_EQ(settings->GetInt("Coins", 0), 75) << "paid whatever the result says";
    EXPECT_EQ(audio.CountPlays("reward"), 1u);
    EXPECT_EQ(ads->rewardedRequests, requests + 1);
    game::AdsManager::AdResult(true, 50);
    EXPECT_EQ(settings->GetInt("Coins", 0), 75) << "one result per offer";
}

TEST_F(HomeScene, ThePagesOpenAndCloseWithAClick) {
    Load();
    DismissWelcome();
    Seconds(2.1f);  // the play button has moved in
    size_t clicks = Clicks();
    Tap("StartMenu/Play");
    EXPECT_FALSE(Visible("StartMenu"));
    EXPECT_TRUE(Visible("WorldsChoose"));
    EXPECT_FALSE(Visible("LevelsChoose"));
    home->OpenWorld(2);
    EXPECT_TRUE(Visible("LevelsChoose/World2"));
    EXPECT_FALSE(Visible("LevelsChoose/World1"));
    EXPECT_FALSE(Visible("LevelsChoose/World3"));
    home->OpenWorldChoose();  // a level page goes back to the worlds, which go back to the start
    EXPECT_FALSE(Visible("LevelsChoose"));
    home->OpenStartMenu();
    EXPECT_TRUE(Visible("StartMenu"));
    EXPECT_FALSE(Visible("WorldsChoose"));
    Tap("StartMenu/Characters");
    EXPECT_TRUE(Visible("CharacterChoose"));
    home->OpenStartMenu();
    Tap("StartMenu/Shop");
    EXPECT_TRUE(Visible("Shop"));
    // Taken just before the close, so that the comparison covers that one call only.
    size_t beforeClose = Clicks();
    home->OnClickClose();
    EXPECT_EQ(Clicks(), beforeClose) << "closing the shop is silent";
    EXPECT_TRUE(Visible("StartMenu"));
    EXPECT_FALSE(Visible("Shop"));
    // Seven page changes come before the silent close. The check is a lower bound and does not tie
    // the test to an exact number of sounds.
    EXPECT_GE(Clicks(), clicks + 5);

    Tap("StartMenu/Help");
    EXPECT_TRUE(Visible("Help/Overlay"));
    Tap("Help/Overlay/Panel/Close");
    EXPECT_FALSE(Visible("Help/Overlay"));

    Tap("StartMenu/Gift");
    EXPECT_TRUE(Visible("DailyReward"));
    Tap("DailyReward/Panel/Close");
    EXPECT_FALSE(Visible("DailyReward"));

    // Refusing comes before accepting, because the check that no quit was requested could not hold
    // after Yes.
    Tap("StartMenu/Quit");
    EXPECT_TRUE(Visible("GameExit"));
    Tap("GameExit/Panel/No");
    EXPECT_FALSE(Visible("GameExit"));
    EXPECT_FALSE(rt->QuitRequested());
    Tap("StartMenu/Quit");
    Tap("GameExit/Panel/Yes");
    EXPECT_TRUE(rt->QuitRequested());
}

TEST_F(HomeScene, TheTitleAndThePlayButtonMoveInAndThePlayButtonPulses) {
    Load();
    auto* title = Find("StartMenu/Title")->GetComponent<engine::RectTransform>();
    auto* play = Find("StartMenu/Play")->GetComponent<engine::RectTransform>();
    float titleStart = title->anchoredPosition.y, playStart = play->anchoredPosition.y;
    Seconds(0.5f);
    EXPECT_NE(title->anchoredPosition.y, titleStart);
    EXPECT_FLOAT_EQ(play->anchoredPosition.y, playStart) << "the button waits for the title";
    // The moves run in turn, about a second each: at 1.05 seconds the title has arrived, and at
    // 2.1 seconds the play button has too.
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(title->anchoredPosition.y, Find("StartMenu/TitleDestination")->GetComponent<engine::RectTransform>()->anchoredPosition.y);
    Seconds(1.05f);
    EXPECT_FLOAT_EQ(play->anchoredPosition.y, Find("StartMenu/ButtonDestination")->GetComponent<engine::RectTransform>()->anchoredPosition.y);
    // The smallest scale over 120 frames is kept, so the check does not depend on which point of
    // the pulse a given frame shows. Starting from 1 means that a button that never shrinks fails.
    float smallest = 1;
    for (int i = 0; i < 120; ++i) {
        Frame();
        smallest = std::min(smallest, Find("StartMenu/Play")->GetTransform().LocalScale().x);
    }
    EXPECT_LT(smallest, 0.9f) << "the play button pulses";
}

TEST_F(HomeScene, TheWheelOpensAndItsCloseComesBackToTheMenuWithoutTheWelcome) {
    // The welcome is not dismissed here, so its absence after the return cannot come from pressing
    // Home or Resume.
    Load();
    home->OnClickWheel();
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "FortuneWheel"; }, 10), 0);
    Key(engine::Key::Escape);
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "MainMenu"; }, 30), 0);
    Frame();
    EXPECT_EQ(MainMenuHomeScene::isAlreadyDailyRewardShown, 1);
    EXPECT_FALSE(Visible("DailyReward"));
    EXPECT_TRUE(Visible("StartMenu"));
}

}  // namespace
}  // namespace menuhome
