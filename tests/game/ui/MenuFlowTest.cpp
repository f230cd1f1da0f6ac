// The in-level screens in World 1-1: the hand-overs at start, game over and finish with their timings,
// pause, continue, the level-change buttons and the rate popup.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/player/Player.h"
#include "game/ui/Menu_Gamefinish.h"

namespace uiscreens {
namespace {

class MenuFlow : public LevelFixture {
protected:
    std::string TextOf(const std::string& path) const { return Find(path)->GetComponent<engine::Text>()->text; }
    bool PlayTriggered() const { return Find("Startmenu")->GetComponent<engine::Animator>()->IsTriggerSet("play"); }
    void UntilPlaying() { ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0); }
    /// Dies and waits for the game-over screen's buttons and the freeze.
    void Die() {
        Level().KillPlayer();
        ASSERT_GT(StepUntil([&] { return rt->clock.timeScale == 0; }, 300), 0);
    }
};

TEST_F(MenuFlow, TheStartScreenPlaysOutAfterOneAndAHalfSecondsAndTheHudTakesOverAtTwo) {
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(Visible("Startmenu"));
    for (const char* hidden : {"GUI", "Gameover", "GameFinish", "GamePause", "LoadingScreen", "GameQuitPopup", "RateUsPopup"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
    int played = StepUntil([&] { return PlayTriggered(); }, 200);
    EXPECT_NEAR(played, 90, 1);
    EXPECT_TRUE(Visible("Startmenu"));
    int hud = StepUntil([&] { return Visible("GUI"); }, 200);
    EXPECT_NEAR(hud, 30, 1);
    EXPECT_FALSE(Visible("Startmenu"));
    EXPECT_EQ(Game().State(), game::GameState::Playing);
    EXPECT_EQ(TextOf("Startmenu/Panel/LevelName"), "World 1-1");
    EXPECT_EQ(TextOf("Startmenu/Panel/Lives/Value"), "x3");
    EXPECT_EQ(log.Count("Warning"), 0u);
}

TEST_F(MenuFlow, TheStartScreensBarFillsInThreeSteps) {
    Load();
    auto* bar = Find("Startmenu/Panel/LoadingBar")->GetComponent<engine::Slider>();
    std::vector<float> values{bar->value};
    for (int f = 0; f < 110; ++f) {
        Frame();
        if (bar->value != values.back()) values.push_back(bar->value);
    }
    EXPECT_EQ(values, (std::vector<float>{0, 0.5f, 0.7f, 1}));
}

TEST_F(MenuFlow, TheHudShowsTheCountersInTheirFormats) {
    Load();
    UntilPlaying();
    Game().Point = 123;
    Game().Coin = 7;
    Game().Bullet = 12;
    Level().currentTimer = 5;
    Frame();
    EXPECT_EQ(TextOf("GUI/TopBar/Points/Value"), "0000123");
    EXPECT_EQ(TextOf("GUI/TopBar/Coins/Value"), "07");
    EXPECT_EQ(TextOf("GUI/TopBar/Timer/Value"), "005");
    EXPECT_EQ(TextOf("GUI/TopBar/Bullets/Value"), "12");
    EXPECT_EQ(TextOf("GUI/TopBar/Lives/Value"), "x3");
    Game().Point = 12345678;
    Frame();
    EXPECT_EQ(TextOf("GUI/TopBar/Points/Value"), "12345678");
}

TEST_F(MenuFlow, TheOnScreenControlsDriveThePlayerAndTheFireButtonHidesWithoutBullets) {
    Load();
    UntilPlaying();
    Frames(20);
    float x = Game().Player->GetTransform().Position().x;
    engine::Vector2 right = Find("GUI/Controls/Right")->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    Frame([&] { input.PointerDown(2, right); });
    Frames(30);
    EXPECT_GT(Game().Player->GetTransform().Position().x, x + 1) << "held right moves the player";
    Frame([&] { input.PointerUp(2, right); });
    EXPECT_TRUE(Visible("GUI/Controls/Fire"));
    Game().Bullet = 0;
    Frames(2);
    EXPECT_FALSE(Visible("GUI/Controls/Fire"));
    Game().Bullet = 1;
    Frames(2);
    EXPECT_TRUE(Visible("GUI/Controls/Fire"));
}

TEST_F(MenuFlow, GameOverHidesTheHudShowsTheScreenAfterASecondAndFreezesASecondLater) {
    Load();
    UntilPlaying();
    Level().KillPlayer();
    Frame();
    EXPECT_FALSE(Visible("GUI"));
    int shown = StepUntil([&] { return Visible("Gameover"); }, 200);
    EXPECT_NEAR(shown, 59, 2);
    EXPECT_EQ(TextOf("Gameover/Panel/Lives/Value"), "x 03");
    EXPECT_FALSE(Visible("Gameover/Panel/Buttons"));
    int frozen = StepUntil([&] { return rt->clock.timeScale == 0; }, 200);
    EXPECT_NEAR(frozen, 60, 2);
    EXPECT_EQ(TextOf("Gameover/Panel/Lives/Value"), "x 02");
    EXPECT_TRUE(Visible("Gameover/Panel/Buttons")) << "the buttons appear just as the game freezes";
    EXPECT_FALSE(Visible("Gameover/Panel/StartOver"));
    EXPECT_TRUE(Find("Gameover/Panel/Lives/Value")->GetComponent<engine::Animator>()->IsTriggerSet("live"));
}

TEST_F(MenuFlow, LosingTheLastLifeOffersOnlyTheStartOver) {
    Load();
    settings->SetInt("Lives", 1);
    UntilPlaying();
    Die();
    EXPECT_EQ(TextOf("Gameover/Panel/Lives/Value"), "x 00");
    EXPECT_TRUE(Visible("Gameover/Panel/StartOver"));
    EXPECT_FALSE(Visible("Gameover/Panel/Buttons"));
}

TEST_F(MenuFlow, ContinueRespawnsAtTheCheckpointAtNormalSpeed) {
    Load();
    UntilPlaying();
    Die();
    Tap("Gameover/Panel/Buttons/Continue");
    EXPECT_EQ(rt->clock.timeScale, 1);
    EXPECT_TRUE(Visible("GUI"));
    EXPECT_FALSE(Visible("Gameover"));
    EXPECT_EQ(Game().State(), game::GameState::Playing);
}

TEST_F(MenuFlow, ContinueOnTheLastLevelOfAWorldReloadsTheLevel) {
    Load();
    UntilPlaying();
    Level().isLastLevelOfWorld = true;
    Die();
    game::MenuManager* before = game::MenuManager::Instance;
    Tap("Gameover/Panel/Buttons/Continue");
    EXPECT_TRUE(Visible("LoadingScreen") || game::MenuManager::Instance != before);
    ASSERT_GT(StepUntil([&] { return game::MenuManager::Instance != before; }, 30), 0);
    EXPECT_EQ(Game().State(), game::GameState::Menu) << "a fresh World 1-1";
    EXPECT_EQ(rt->ActiveScene().Name(), "World 1-1");
}

TEST_F(MenuFlow, PauseTwiceReturnsToTheHudAtNormalSpeed) {
    Load();
    UntilPlaying();
    Tap("GUI/PauseButton");
    EXPECT_TRUE(Visible("GamePause"));
    EXPECT_FALSE(Visible("GUI"));
    EXPECT_EQ(rt->clock.timeScale, 0);
    Tap("GamePause/Panel/Resume");
    EXPECT_FALSE(Visible("GamePause"));
    EXPECT_TRUE(Visible("GUI"));
    EXPECT_EQ(rt->clock.timeScale, 1);
}

TEST_F(MenuFlow, EscapeAndPPauseAndResumeOnADesktop) {
    Load();
    UntilPlaying();
    Frame([&] { input.SetKey(engine::Key::Escape, true); });
    EXPECT_TRUE(Visible("GamePause"));
    EXPECT_EQ(rt->clock.timeScale, 0);
    Frame([&] { input.SetKey(engine::Key::Escape, false); });
    Frame([&] { input.SetKey(engine::Key::P, true); });
    EXPECT_FALSE(Visible("GamePause"));
    EXPECT_EQ(rt->clock.timeScale, 1);
    EXPECT_FALSE(Visible("GameQuitPopup")) << "the back key opens the quit popup on Android only";
}

TEST_F(MenuFlow, NextLevelPlaysTheLevelAfterTheCurrentOneAndLoadsTheNamedScene) {
    Load();
    UntilPlaying();
    game::GlobalValue::levelPlaying = 2;
    settings->SetInt("1", 5);
    Level().nextLevelName = "World 1-1";
    menu->NextLevel();
    EXPECT_EQ(game::GlobalValue::levelPlaying, 3) << "the current level plus one, not the open-level count";
    EXPECT_FALSE(Visible("LoadingScreen")) << "no loading screen for the next level";
    ASSERT_GT(StepUntil([&] { return game::MenuManager::Instance != menu; }, 30), 0);
    EXPECT_EQ(rt->ActiveScene().Name(), "World 1-1");
}

TEST_F(MenuFlow, ANextLevelThatIsNotBuiltLogsOneLineAndTheLevelStays) {
    Load();
    UntilPlaying();
    Level().nextLevelName = "World 9-9";
    engine::LogCapture log;
    menu->NextLevel();
    EXPECT_EQ(log.Count("unknown scene \"World 9-9\""), 1u);
    Frames(3);
    EXPECT_EQ(game::MenuManager::Instance, menu);
}

TEST_F(MenuFlow, TheGameOverScreenOffersTheNextLevelOnlyWhenALaterOneIsOpen) {
    struct Case {
        int levelPlaying, openLevels;
        bool last, next;
    };
    for (Case c : {Case{1, 1, false, false}, Case{1, 3, false, true}, Case{3, 3, false, false}, Case{1, 3, true, false}}) {
        Load();
        UntilPlaying();
        game::GlobalValue::levelPlaying = c.levelPlaying;
        settings->SetInt("1", c.openLevels);
        Level().isLastLevelOfWorld = c.last;
        Die();
        EXPECT_EQ(Visible("Gameover/Panel/Buttons/Next"), c.next) << c.levelPlaying << " of " << c.openLevels;
        TearDown();
    }
}

TEST_F(MenuFlow, SkipLevelAsksTheAdControllerForTheRewardedAd) {
    Load();
    UntilPlaying();
    Die();
    Tap("Gameover/Panel/Buttons/Skip");
    ASSERT_NE(game::AdController::instance, nullptr);
    EXPECT_EQ(game::AdController::instance->rewardedRequests, 1);
    EXPECT_EQ(game::AdController::instance->lastRewardedIndex, 2);
}

TEST_F(MenuFlow, FinishingCountsTheSecondsLeftIntoTheShownScoreThenShowsTheButtons) {
    Load();
    UntilPlaying();
    Game().Point = 1200;
    Level().currentTimer = 37;
    Game().GameFinish();
    EXPECT_FALSE(Visible("GUI"));
    EXPECT_NEAR(StepUntil([&] { return Visible("GameFinish"); }, 300), 120, 2);
    EXPECT_FALSE(Visible("GameFinish/Panel/Buttons"));
    Frame();
    std::string last = TextOf("GameFinish/Panel/Time/Value");
    EXPECT_EQ(last, "037");
    int steps = 0;
    for (int f = 0; f < 60 && !Visible("GameFinish/Panel/Buttons"); ++f) {
        Frame();
        std::string now = TextOf("GameFinish/Panel/Time/Value");
        steps += now != last;
        last = now;
    }
    EXPECT_EQ(steps, 37) << "one second per frame";
    EXPECT_TRUE(Visible("GameFinish/Panel/Buttons"));
    EXPECT_EQ(TextOf("GameFinish/Panel/Time/Value"), "000");
    EXPECT_EQ(TextOf("GameFinish/Panel/Score/Value"), "0001237");
    EXPECT_EQ(Game().Point, 1200) << "the bonus is only shown";
    EXPECT_EQ(settings->GetInt("Points", -1), 1200);
    EXPECT_TRUE(Visible("GameFinish/Panel/Buttons/Next"));
}

TEST_F(MenuFlow, TheLastLevelOfAWorldNeverOffersTheNextLevelWhenComplete) {
    Load();
    UntilPlaying();
    Level().isLastLevelOfWorld = true;
    Game().GameFinish();
    ASSERT_GT(StepUntil([&] { return Visible("GameFinish/Panel/Buttons"); }, 600), 0);
    EXPECT_FALSE(Visible("GameFinish/Panel/Buttons/Next"));
}

TEST_F(MenuFlow, TheRatePopupShowsOnEvenLevelsUntilItHasBeenShownOnce) {
    struct Case {
        const char* scene;
        int firstShow;
        bool shown;
    };
    for (Case c : {Case{"World 1-4", 0, true}, Case{"World 1-3", 0, false}, Case{"World 1-4", 1, false}}) {
        Load();
        settings->SetInt("FirstShow", c.firstShow);
        nlohmann::json doc = {{"objects", nlohmann::json::array({{{"template", "templates/LevelBase"}}})}};
        std::string error;
        ASSERT_TRUE(rt->LoadSceneFromDocument(doc, "scenes/Rate.json", c.scene, error)) << error;
        UntilPlaying();
        game::GameManager::Instance->GameFinish();
        ASSERT_GT(StepUntil([&] { return Visible("GameFinish"); }, 300), 0);
        EXPECT_EQ(Visible("RateUsPopup"), c.shown) << c.scene << " FirstShow " << c.firstShow;
        EXPECT_EQ(settings->GetInt("FirstShow", 0), c.shown || c.firstShow ? 1 : 0) << "the popup stores it once shown";
        TearDown();
    }
}

}  // namespace
}  // namespace uiscreens

namespace uiscreens {
namespace {

TEST_F(MenuFlow, HomeFromALevelShowsTheOverlayAndLandsInTheMainMenu) {
    Load();
    UntilPlaying();
    menu->HomeScene();
    EXPECT_TRUE(Visible("LoadingScreen"));
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "MainMenu"; }, 30), 0);
    EXPECT_EQ(rt->clock.timeScale, 1);
}

TEST_F(MenuFlow, RestartShowsTheLoadingOverlayAndReloadsTheLevelAtNormalSpeed) {
    Load();
    UntilPlaying();
    Tap("GUI/PauseButton");
    Tap("GamePause/Panel/Restart");
    EXPECT_EQ(rt->clock.timeScale, 1);
    EXPECT_TRUE(Visible("LoadingScreen") || game::MenuManager::Instance != menu);
    ASSERT_GT(StepUntil([&] { return game::MenuManager::Instance != menu; }, 30), 0);
    EXPECT_EQ(rt->ActiveScene().Name(), "World 1-1");
    EXPECT_TRUE(Visible("Startmenu"));
}

TEST_F(MenuFlow, TheQuitPopupsNoClosesItAndYesGoesToTheFirstScene) {
    Load();
    UntilPlaying();
    Find("GameQuitPopup")->SetActive(true);
    Tap("GameQuitPopup/Panel/No");
    EXPECT_FALSE(Visible("GameQuitPopup"));
    Find("GameQuitPopup")->SetActive(true);
    Tap("GameQuitPopup/Panel/Yes");
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().BuildIndex() == 0; }, 30), 0);
}

}  // namespace
}  // namespace uiscreens
