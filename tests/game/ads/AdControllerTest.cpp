/*
 * Checks the advertising flow against a simulated service: start-up loading, status logs, rewards,
 * showing, expiry and the pacing of placements. Service events reach the controller through
 * ListenerFor, which queues them for the main thread, so a test must step or settle the runtime
 * before it looks at their effects. Tests that go through several cases rebuild the fixture
 * between them. Time is driven by hand, by running steps, advancing the service or pinning the
 * date.
 */
#include "engine/core/Random.h"
#include "tests/game/ads/AdsFixture.h"

#include <thread>

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;
using engine::LogCapture;

namespace adstest {
namespace {

class AdControllerTest : public AdsFixture {};

TEST_F(AdControllerTest, StartUpLoadsBannerInterstitialAndRewardedInThatOrder) {
    // Must exist before Start, or the start-up lines would be missed.
    LogCapture log;
    Start();
    const auto& lines = log.Lines();
    // Gives a line's position, or lines.size() if it is absent, which is why the first text is
    // checked against the size before positions are compared.
    auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    ASSERT_LT(at("Initialization complete."), static_cast<long>(lines.size()));
    EXPECT_LT(at("Initialization complete."), at("Requesting Banner ad."));
    EXPECT_LT(at("Requesting Banner ad."), at("Requesting Interstitial ad."));
    EXPECT_LT(at("Requesting Interstitial ad."), at("Requesting Rewarded ad."));
    EXPECT_TRUE(controller->bannerView && controller->bannerView->IsLoaded());
    EXPECT_TRUE(controller->interstitialAd && controller->interstitialAd->IsLoaded());
    EXPECT_TRUE(controller->rewardedAd && controller->rewardedAd->IsLoaded());
    // The flag reads the other way round from what its name suggests here: it is false while a
    // rewarded advertisement is ready, and a failed load leaves it true.
    EXPECT_FALSE(controller->isVideoShown) << "a rewarded advertisement is ready";
    EXPECT_EQ(service->VisibleBanner(), controller->bannerView.get());
}

// An event, identified by format and type, and the log text it must produce.
struct StatusCase {
    AdFormat format;
    AdEventType type;
    const char* expected;
};

TEST_F(AdControllerTest, EveryEventLogsItsStatusText) {
    Start();
    // Only paid events need a currency and a value, so they are copied from this one.
    AdEvent paid{AdEventType::Paid};
    paid.currency = "USD";
    paid.valueMicros = 1200;
    const StatusCase cases[] = {
        {AdFormat::Banner, AdEventType::Loaded, "Banner ad loaded."},
        {AdFormat::Banner, AdEventType::FailedToLoad, "Banner ad failed to load with error: boom"},
        {AdFormat::Banner, AdEventType::Opening, "Banner ad opening."},
        {AdFormat::Banner, AdEventType::Closed, "Banner ad closed."},
        {AdFormat::Banner, AdEventType::Paid, "Banner ad received a paid event. (currency: USD, value: 1200"},
        {AdFormat::Interstitial, AdEventType::Loaded, "Interstitial ad loaded."},
        {AdFormat::Interstitial, AdEventType::FailedToLoad, "Interstitial ad failed to load with error: boom"},
        {AdFormat::Interstitial, AdEventType::Opening, "Interstitial ad opening."},
        {AdFormat::Interstitial, AdEventType::Closed, "Interstitial ad closed."},
        {AdFormat::Interstitial, AdEventType::Impression, "Interstitial ad recorded an impression."},
        {AdFormat::Interstitial, AdEventType::FailedToShow, "Interstitial ad failed to show."},
        {AdFormat::Interstitial, AdEventType::Paid, "Interstitial ad received a paid event. (currency: USD, value: 1200"},
        {AdFormat::Rewarded, AdEventType::Loaded, "Reward ad loaded."},
        {AdFormat::Rewarded, AdEventType::FailedToLoad, "Reward ad failed to load."},
        {AdFormat::Rewarded, AdEventType::Opening, "Reward ad opening."},
        {AdFormat::Rewarded, AdEventType::FailedToShow, "Reward ad failed to show with error: boom"},
        {AdFormat::Rewarded, AdEventType::Closed, "Reward ad closed."},
        {AdFormat::Rewarded, AdEventType::EarnedReward, "User earned Reward ad reward: 10"},
        {AdFormat::Rewarded, AdEventType::Impression, "Reward ad recorded an impression."},
        {AdFormat::Rewarded, AdEventType::Paid, "Rewarded ad received a paid event. (currency: USD, value: 1200"},
        {AdFormat::RewardedInterstitial, AdEventType::FailedToLoad, "Rewarded Interstitial ad load failed with error: boom"},
        {AdFormat::RewardedInterstitial, AdEventType::Loaded, "Rewarded Interstitial ad loaded."},
        {AdFormat::RewardedInterstitial, AdEventType::Opening, "Rewarded Interstitial ad presented."},
        {AdFormat::RewardedInterstitial, AdEventType::Closed, "Rewarded Interstitial ad dismissed."},
        {AdFormat::RewardedInterstitial, AdEventType::FailedToShow,
         "Rewarded Interstitial ad failed to present with error: boom"},
        {AdFormat::RewardedInterstitial, AdEventType::Impression, "Rewarded Interstitial ad recorded an impression."},
        {AdFormat::RewardedInterstitial, AdEventType::Paid,
         "Rewarded Interstitial ad received a paid event. (currency: USD, value: 1200"},
        {AdFormat::RewardedInterstitial, AdEventType::EarnedReward, "Rewarded Interstitial ad Rewarded : 10"},
        {AdFormat::AppOpen, AdEventType::FailedToLoad, "App Open ad failed to load with error: boom"},
        {AdFormat::AppOpen, AdEventType::Loaded, "App Open ad loaded. Please background the app and return."},
        {AdFormat::AppOpen, AdEventType::Closed, "App Open ad dismissed."},
        {AdFormat::AppOpen, AdEventType::FailedToShow, "App Open ad failed to present with error: boom"},
        {AdFormat::AppOpen, AdEventType::Opening, "App Open ad opened."},
        {AdFormat::AppOpen, AdEventType::Impression, "App Open ad recorded an impression."},
        {AdFormat::AppOpen, AdEventType::Paid, "App Open ad received a paid event. (currency: USD, value: 1200"},
    };
    for (const auto& c : cases) {
        AdEvent e = c.type == AdEventType::Paid ? paid : AdEvent{c.type};
        e.format = c.format;
        // Each event carries an error text and an amount, whether or not its status shows them;
        // some failure texts, such as the interstitial's failure to show, leave the error out.
        e.message = "boom";
        e.amount = 10;
        // A new capture for each case, so the count of one below covers this event alone and also
        // catches an event handled twice.
        LogCapture log;
        // Calling the listener only queues the event; the step below handles it.
        controller->ListenerFor(c.format)(e);
        EXPECT_FALSE(log.Contains(c.expected)) << "handled only on the main thread's next frame";
        rt->Step(false);
        EXPECT_EQ(log.Count(c.expected), 1u) << c.expected;
    }
}

TEST_F(AdControllerTest, EventsFromTheWorkerReachTheControllerOnlyOnTheMainThread) {
    Start();
    // Starts as the id of no thread, so the comparison below also fails if the listener never ran.
    std::thread::id handledOn;
    controller->OnAdLoadedEvent.AddListener([&] { handledOn = std::this_thread::get_id(); });
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) controller->ListenerFor(AdFormat::Interstitial)({AdEventType::Loaded});
    });
    // Joining first makes the count exact: all 50 events are queued, and nothing has been handled
    // because the main thread has not stepped.
    worker.join();
    EXPECT_EQ(rt->mainThread.Pending(), 50u);
    // A single step empties the whole queue.
    rt->Step(false);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    EXPECT_EQ(rt->mainThread.Pending(), 0u);
}

TEST_F(AdControllerTest, PayoutByIndexAndDraw) {
    Start();
    int characterUnlocks = 0;
    // Adds one for true and nothing for false, so a mere notification without an unlock is not
    // counted.
    game::AdController::unloackCharacter.Add([&](bool unlocked) { characterUnlocks += unlocked; });
    struct Case {
        int index;
        int draw;  // the random draw for index 1, -1 otherwise
        int coins, bullets, unlocks;
    };
    // Index 0 pays 50 coins, index 2 unlocks a character and an unknown index such as 7 pays
    // nothing. Index 1 depends on the draw: 0 pays 50 coins, 1 pays 10 bullets, 2 pays nothing.
    const Case cases[] = {{0, -1, 50, 0, 0}, {1, 0, 50, 0, 0}, {1, 1, 0, 10, 0}, {1, 2, 0, 0, 0},
                          {2, -1, 0, 0, 1}, {7, -1, 0, 0, 0}};
    for (const auto& c : cases) {
        // Seed the run's random source until it draws what the case wants.
        for (uint64_t seed = 1; c.draw >= 0; ++seed) {
            // A generator with the same seed makes the same first draw, so the probe tells what
            // the run will draw without using that draw up. This holds only while the payout is
            // the first to draw after seeding and asks for the same range. A draw of -1 skips the
            // search.
            engine::Random probe;
            probe.Seed(seed);
            if (probe.Range(0, 3) == c.draw) {
                rt->random.Seed(seed);
                break;
            }
        }
        // Balances carry over from case to case, so each one is judged by the difference.
        int coins = game::GlobalValue::SavedCoins(*rt), bullets = game::Prefs(*rt).GetInt(game::GlobalValue::Bullets, 0);
        int unlocks = characterUnlocks;
        LogCapture log;
        controller->rewardedIndex = c.index;
        // The reward event is sent directly, with no advertisement shown. Its amount of 10 appears
        // in the log but does not set the payout: index 0 still pays 50 coins.
        controller->ListenerFor(AdFormat::Rewarded)({AdEventType::EarnedReward, AdFormat::Rewarded, "", 10});
        rt->Step(false);
        SCOPED_TRACE("index " + std::to_string(c.index) + " draw " + std::to_string(c.draw));
        EXPECT_EQ(game::GlobalValue::SavedCoins(*rt) - coins, c.coins);
        EXPECT_EQ(game::Prefs(*rt).GetInt(game::GlobalValue::Bullets, 0) - bullets, c.bullets);
        EXPECT_EQ(characterUnlocks - unlocks, c.unlocks);
        EXPECT_TRUE(log.Contains("User earned Reward ad reward: 10")) << "logged whatever it paid";
        if (c.index == 1) {
            EXPECT_TRUE(controller->isVideoShown);
        }
    }
}

TEST_F(AdControllerTest, OnlyALevelSkipWatchedToTheEndOpensTheNextLevel) {
    struct Case {
        int index;
        bool watched;
        int opened;
    };
    // Index 2 is the level skip, and it opens a level only when watched; the other rows change the
    // index, the watching or both.
    const Case cases[] = {{2, true, 1}, {2, false, 0}, {0, true, 0}, {1, true, 0}, {0, false, 0}};
    for (const auto& c : cases) {
        Start();
        game::GlobalValue::worldPlaying = 1;
        int closes = 0, closedEvents = 0;
        // The handler refers to a variable of this pass, so it must be replaced before the next
        // pass raises the event; assigning does that, where adding would pile handlers up.
        game::AdController::unlockLevel = [&] { ++closes; };
        controller->OnAdClosedEvent.AddListener([&] { ++closedEvents; });
        // Read before the advertisement, because only the change counts.
        int before = LevelsOpen(1);
        WatchRewarded(c.index, c.watched);
        SCOPED_TRACE("index " + std::to_string(c.index) + (c.watched ? " watched" : " closed early"));
        EXPECT_EQ(LevelsOpen(1) - before, c.opened);
        EXPECT_EQ(closes, 1) << "unlockLevel is raised on every close";
        EXPECT_EQ(closedEvents, 1);
        // Gives the next case a new runtime and controller. The test framework calls SetUp before
        // the body and TearDown after it, so each manual TearDown needs a SetUp to follow, even
        // after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(AdControllerTest, TheSkipButtonsRequestKeepsTheLoadedAdvertisementSoItCanShowAtOnce) {
    Start();
    auto loaded = controller->rewardedAd;
    controller->RequestAndLoadRewardedAd();
    // Nothing is settled between the request and this call, so a request that discarded the loaded
    // advertisement would leave nothing to show.
    controller->ShowRewardedAd(2);
    EXPECT_EQ(controller->rewardedAd, loaded);
    EXPECT_EQ(service->Showing(), loaded.get());
}

TEST_F(AdControllerTest, ASecondControllerDestroysItselfAndTheFirstKeepsItsAdvertisements) {
    // The second argument is spliced into the scene's list of objects, hence its leading comma.
    Start(Filled(), R"(, {"name": "Ads2", "components": [{"type": "AdController"}]})");
    auto rewarded = controller->rewardedAd;
    EXPECT_EQ(game::AdController::instance, controller);
    EXPECT_EQ(rt->ActiveScene().Find("Ads2"), nullptr) << "the later copy is gone";
    // The next scene brings its own controller too, so the first one has to survive the scene
    // change and win over a newcomer again.
    ASSERT_TRUE(Succeeded(rt->LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": [
        {"name": "Ads", "components": [{"type": "AdController"}]}]})"), "next.json", "World 1-2")));
    Settle();
    EXPECT_EQ(game::AdController::instance, controller) << "the kept one stays";
    // The same object, not merely another loaded one: the change of scene must not cause a reload.
    EXPECT_EQ(controller->rewardedAd, rewarded);
    EXPECT_TRUE(rewarded->IsLoaded());
}

TEST_F(AdControllerTest, NotReadyPathsLogAndPayNothing) {
    engine::AdSettings empty = Filled();
    // No request is ever filled, so each load made at start-up fails.
    empty.fillRate = 0;
    LogCapture log;
    Start(empty);
    EXPECT_TRUE(log.Contains("Reward ad failed to load."));
    EXPECT_TRUE(controller->isVideoShown);
    int coins = game::GlobalValue::SavedCoins(*rt);
    // Index 0 would pay 50 coins if the reward were given, which the comparison at the end rules
    // out.
    controller->ShowRewardedAd(0);
    EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
    controller->ShowInterstitialAd();
    // One step more than a second's worth; the missing interstitial is reported only after the
    // delay, while the other two formats are checked at once.
    rt->Run(61);  // its one-second wait
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
    controller->ShowRewardedInterstitialAd();
    EXPECT_TRUE(log.Contains("Rewarded Interstitial ad is not ready yet."));
    EXPECT_EQ(service->Showing(), nullptr);
    EXPECT_EQ(game::GlobalValue::SavedCoins(*rt), coins);
}

TEST_F(AdControllerTest, InterstitialShowsAfterOneSecond) {
    LogCapture log;
    Start();
    controller->ShowInterstitialAd();
    // Half a second: the request is still waiting. The 31 steps that follow bring the total to 61,
    // just past the second.
    rt->Run(30);
    EXPECT_EQ(service->Showing(), nullptr);
    rt->Run(31);
    EXPECT_EQ(service->Showing(), controller->interstitialAd.get());
    EXPECT_TRUE(log.Contains("show request"));
    EXPECT_TRUE(log.Contains("showing interstitial"));
    EXPECT_FALSE(service->CloseShowing()) << "not before its countdown";
    // The countdown runs on the service's own clock, which is moved here without stepping the
    // game.
    service->Advance(1);
    EXPECT_TRUE(service->CloseShowing());
    // Lets the close event reach the controller before the log is read.
    Settle();
    EXPECT_TRUE(log.Contains("Interstitial ad closed."));
}

TEST_F(AdControllerTest, AppOpenAdvertisementExpiresFourHoursAfterLoading) {
    struct Case {
        double hoursLater;
        bool shown;
    };
    // Either side of the limit: 3.9 hours is 14,040 seconds and 4.1 hours is 14,760, with four
    // hours at 14,400.
    for (const Case c : {Case{3.9, true}, Case{4.1, false}}) {
        Start();
        // Start-up requests only the banner, interstitial and rewarded formats, so this one is
        // asked for explicitly.
        controller->RequestAndLoadAppOpenAd();
        Settle();
        ASSERT_TRUE(controller->appOpenAd && controller->appOpenAd->IsLoaded());
        // Moves the calendar clock alone; no steps are run for the hours that pass.
        rt->dateTime.PinTo(engine::LocalDateTime::Parse(Morning)->AddSeconds(c.hoursLater * 3600));
        LogCapture log;
        // Coming back from the background is what makes the controller try to show the
        // advertisement, so the app has to leave first.
        service->SetAppForeground(false);
        service->SetAppForeground(true);
        Settle();
        EXPECT_TRUE(log.Contains("App State is Foreground"));
        EXPECT_EQ(service->Showing() != nullptr, c.shown) << c.hoursLater << " hours later";
        // The flag must stay false when the expired advertisement is held back.
        EXPECT_EQ(controller->isShowingAppOpenAd, c.shown);
        TearDown();
        SetUp();
    }
}

TEST_F(AdControllerTest, InspectorReportsItsCloseOrThatAdvertisingIsOff) {
    LogCapture log;
    Start();
    controller->OpenAdInspector();
    EXPECT_TRUE(service->InspectorOpen());
    EXPECT_GE(service->Inventory().size(), 3u) << "banner, interstitial and rewarded";
    // The result is looked for only after the inspector has closed and that report has been
    // delivered.
    service->CloseInspector();
    Settle();
    EXPECT_TRUE(log.Contains("Ad Inspector opened successfully."));
    TearDown();
    SetUp();
    // With advertising off the same call must end in a logged error instead of an open inspector.
    Start(engine::AdSettings::Off());
    controller->OpenAdInspector();
    Settle();
    EXPECT_TRUE(log.Contains("ad Inspector failed to open with error: Advertising is switched off."));
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest, AnAdvertisementAfterEverySoManyGameOversAndFinishes) {
    struct Case {
        game::GameState state;
        game::AD_NETWORK unit;
        int every, calls;
        int interstitials, rewarded;
    };
    // With one every 3, seven game overs give two advertisements, after the third and sixth. For a
    // game over the unit picks the format: MainNetwork an interstitial, AltNetwork a rewarded one.
    // A finish gives interstitials even with AltNetwork, and other states such as Playing give
    // none.
    const Case cases[] = {
        {game::GameState::Dead, game::AD_NETWORK::MainNetwork, 3, 7, 2, 0},
        {game::GameState::Dead, game::AD_NETWORK::AltNetwork, 3, 6, 0, 2},
        {game::GameState::Dead, game::AD_NETWORK::MainNetwork, 1, 2, 2, 0},
        {game::GameState::Finish, game::AD_NETWORK::AltNetwork, 2, 5, 2, 0},
        {game::GameState::Playing, game::AD_NETWORK::MainNetwork, 1, 3, 0, 0},
    };
    for (const auto& c : cases) {
        Start(Filled(), R"(, {"name": "Placement", "components": [{"type": "AdsManager"}]})");
        // Fetched again in each pass, as the previous manager went with its runtime.
        auto* manager = game::AdsManager::Instance;
        ASSERT_NE(manager, nullptr);
        // Both placements get the same settings, so the state passed to ShowNormalAd alone decides
        // which counter and unit are used.
        manager->showAdGameOverCounter = manager->showAdGameFinishCounter = c.every;
        manager->adGameOverUnit = manager->adGameFinishUnit = c.unit;
        // Counts of shows are compared as differences, so anything counted before the calls does
        // not matter.
        int interstitials = controller->interstitialShows, rewarded = controller->rewardedShows;
        for (int i = 0; i < c.calls; ++i) {
            manager->ShowNormalAd(c.state);
            // Each delayed show must come due before the next call; 0.8 seconds is 48 of these 60
            // steps.
            rt->Run(60);  // past the game over's 0.8 s
        }
        SCOPED_TRACE("every " + std::to_string(c.every) + ", " + std::to_string(c.calls) + " calls");
        EXPECT_EQ(controller->interstitialShows - interstitials, c.interstitials);
        EXPECT_EQ(controller->rewardedShows - rewarded, c.rewarded);
        manager->ResetCounter();
        EXPECT_EQ(manager->counter_gameOver + manager->counter_gameFinish, 0);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace adstest
