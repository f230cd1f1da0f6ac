// The in-level screens in World 1-1: the hand-overs at start, game over and finish with their timings,
// pause, continue, the level-change buttons and the rate popup.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/player/Player.h"
#include "game/ui/Menu_Gamefinish.h"

#include <functional>
#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace uiscreens {
namespace {

// Steps a loaded level frame by frame and checks which screens are visible, what they say, how
// fast time runs and what was stored. Each test starts with Load, which makes a new run, a new
// settings store and a new `menu`; most then step until the HUD is up before they act through
// taps, keys or direct calls. StepUntil gives the number of frames it took, so hand-over times are
// checked as frame counts at 60 to the second. A scene change is seen by MenuManager::Instance no
// longer being the pointer kept from before. Tests that loop over cases end each run with TearDown
// themselves.
class MenuFlow : public LevelFixture {
protected:
    std::string TextOf(const std::string& path) const { return Find(path)->GetComponent<engine::Text>()->text; }
    bool PlayTriggered() const { return Find("Startmenu")->GetComponent<engine::Animator>()->IsTriggerSet("play"); }
    // The HUD comes up about 120 frames after loading, so 200 leaves room without hiding a hang. A
    // failed ASSERT in a helper leaves only the helper: the test is marked failed but its body
    // goes on.
    void UntilPlaying() { ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0); }
    /// Dies and waits for the game-over screen's buttons and the freeze.
    void Die() {
        Level().KillPlayer();
        // Waits for the freeze rather than for the screen, because the buttons appear only then:
        // about 60 frames to the screen and 60 more to the freeze, well inside 300.
        ASSERT_GT(StepUntil([&] { return rt->clock.timeScale == 0; }, 300), 0);
    }
};

TEST_F(MenuFlow, TheStartScreenPlaysOutAfterOneAndAHalfSecondsAndTheHudTakesOverAtTwo) {
    // Opened before Load, so warnings logged while the level loads count too.
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(Visible("Startmenu"));
    for (const char* hidden : {"GUI", "Gameover", "GameFinish", "GamePause", "LoadingScreen", "GameQuitPopup", "RateUsPopup"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
    int played = StepUntil([&] { return PlayTriggered(); }, 200);
    // 90 frames at 60 a second are the 1.5 s; the frame of slack allows for rounding in the summed
    // frame times.
    EXPECT_NEAR(played, 90, 1);
    EXPECT_TRUE(Visible("Startmenu"));
    // Counting starts anew at the trigger, so the hand-over at 2 s is 30 frames from here, not
    // 120.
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
    // 110 frames end before the hand-over at about 120, so the bar is read only while its screen
    // is still up.
    for (int f = 0; f < 110; ++f) {
        Frame();
        // Only changes are kept. A bar that filled smoothly would add a value on nearly every
        // frame and fail the comparison with the four expected ones.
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
    // The counters are set behind the HUD's back, so it needs a frame to pick them up before the
    // texts are read.
    Frame();
    EXPECT_EQ(TextOf("GUI/TopBar/Points/Value"), "0000123");
    EXPECT_EQ(TextOf("GUI/TopBar/Coins/Value"), "07");
    EXPECT_EQ(TextOf("GUI/TopBar/Timer/Value"), "005");
    EXPECT_EQ(TextOf("GUI/TopBar/Bullets/Value"), "12");
    EXPECT_EQ(TextOf("GUI/TopBar/Lives/Value"), "x3");
    // The seven digits are a least width, not a limit: 123 is padded to 0000123, while this
    // eight-digit score must show in full and not be cut.
    Game().Point = 12345678;
    Frame();
    EXPECT_EQ(TextOf("GUI/TopBar/Points/Value"), "12345678");
}

TEST_F(MenuFlow, TheHudShowsTheCharactersHealthAsHearts) {
    Load();
    UntilPlaying();
    game::Player& player = *Game().Player;
    auto heart = [&](int i) { return Find("GUI/TopBar/Health/Heart" + std::to_string(i))->GetComponent<engine::Image>(); };
    auto shown = [&] {
        std::string row;
        // Spells the row with one letter per heart: '-' for hidden, 'F' for the same picture as
        // heart 1, 'E' for another one. Heart 1 is the measure of full, so the row reads rightly
        // only while the player has at least one health point.
        for (int i = 1; i <= 5; ++i) row += !Visible("GUI/TopBar/Health/Heart" + std::to_string(i)) ? '-' : heart(i)->sprite == heart(1)->sprite ? 'F' : 'E';
        return row;
    };
    Frame();
    EXPECT_EQ(shown(), "FFF--") << "three health points, the rest hidden";
    player.TakeDamage(1, {0, 0}, &player.GameObject(), {});
    Frame();
    EXPECT_EQ(shown(), "FFE--");
    EXPECT_NE(heart(3)->sprite, heart(1)->sprite);
    // Only the maximum grows; the health stays at two after the hit, so the fourth heart appears
    // empty: two full, two empty, one hidden.
    player.maxHealth = 4;
    Frame();
    EXPECT_EQ(shown(), "FFEE-") << "a character with more health gets more hearts";
    EXPECT_GT(Find("GUI/TopBar/Health")->GetComponent<engine::RectTransform>()->sizeDelta.x, 4 * 39) << "and a wider panel";
}

// The touch buttons follow the device in use: out of sight on a desktop until the screen is touched or
// clicked, in sight from the start on a touch screen, out again while a keyboard or gamepad steers.
TEST_F(MenuFlow, TheTouchControlsShowForPointersAndHideForKeysAndPads) {
    using Device = engine::InputState::Device;
    // One row per way of steering: `touchScreen` is set before the level loads, `press` is played
    // into a single frame once the HUD is up, and `device` and `shown` are what must hold right
    // after it.
    struct Case {
        const char* what;
        bool touchScreen;
        std::function<void(engine::InputState&)> press;
        Device device;
        bool shown;
    };
    const engine::Vector2 middle{640, 300};
    // The two stick rows fix the dead zone from both sides: a deflection of 0.9 makes the gamepad
    // the device in use, 0.2 leaves it at none and the controls in sight. The pointer rows capture
    // `middle` by reference, so it has to outlive this list.
    std::vector<Case> cases{
        {"nothing pressed on a desktop", false, [](engine::InputState&) {}, Device::None, false},
        {"nothing pressed on a touch screen", true, [](engine::InputState&) {}, Device::None, true},
        {"a finger", false, [&](engine::InputState& in) { in.PointerDown(engine::FirstFingerPointerId, middle); }, Device::Touch, true},
        {"the mouse", false, [&](engine::InputState& in) { in.PointerDown(engine::MousePointerId, middle); }, Device::Mouse, true},
        {"a key on a touch screen", true, [](engine::InputState& in) { in.SetKey(engine::Key::D, true); }, Device::Keyboard, false},
        {"a pad button", true, [](engine::InputState& in) { in.ConnectGamepad(0); in.SetGamepadButton(0, engine::GamepadButton::South, true); }, Device::Gamepad, false},
        {"a pad stick", true, [](engine::InputState& in) { in.ConnectGamepad(0); in.SetGamepadAxis(0, engine::GamepadAxis::LeftX, 0.9f); }, Device::Gamepad, false},
        {"a drifting stick", true, [](engine::InputState& in) { in.ConnectGamepad(0); in.SetGamepadAxis(0, engine::GamepadAxis::LeftX, 0.2f); }, Device::None, true},
    };
    for (const Case& c : cases) {
        // The input state belongs to the fixture and outlives Load, so a key or pad left down by
        // the row before would otherwise decide this one.
        input = engine::InputState();
        input.touchScreen = c.touchScreen;
        Load();
        UntilPlaying();
        Frame([&] { c.press(input); });
        EXPECT_EQ(input.LastDevice(), c.device) << c.what;
        auto* left = Find("GUI/Controls/Left")->GetComponent<engine::Image>();
        // Out of sight means an alpha of zero, not an inactive object; the buttons must stay
        // active to take the tap that brings them back.
        EXPECT_EQ(left->color.a > 0, c.shown) << c.what;
        // Ends this row's run before the next Load. The test framework calls TearDown once more
        // after the body, so it has to bear running twice.
        TearDown();
    }
}

TEST_F(MenuFlow, OutOfSightTheTouchControlsStillTakeTheFirstTap) {
    Load();
    UntilPlaying();
    auto* right = Find("GUI/Controls/Right");
    // An ASSERT, since a button already in sight would make the rest prove nothing.
    ASSERT_EQ(right->GetComponent<engine::Image>()->color.a, 0);
    engine::Vector2 at = right->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    Frame([&] { input.PointerDown(engine::FirstFingerPointerId, at); });
    // The finger is never lifted, so the run direction must still hold a frame after the press.
    Frame();
    EXPECT_GT(Game().Player->input.x, 0) << "the tap that brings them back also runs";
    EXPECT_GT(right->GetComponent<engine::Image>()->color.a, 0);
}

TEST_F(MenuFlow, TheStrikeButtonShowsOnlyForACharacterWithAStrike) {
    Load();
    UntilPlaying();
    game::Player& player = *Game().Player;
    ASSERT_FALSE(player.allowMeleeAttack) << "the first character shoots but does not strike";
    Frame();
    EXPECT_FALSE(Visible("GUI/Controls/Strike"));
    // Switched on the living player, so the button has to follow the flag during play and not just
    // read it when the level loads.
    player.allowMeleeAttack = true;
    Frame();
    EXPECT_TRUE(Visible("GUI/Controls/Strike"));
}

TEST_F(MenuFlow, TheOnScreenControlsDriveThePlayerAndTheFireButtonHidesWithoutBullets) {
    Load();
    UntilPlaying();
    // Gives the player time to settle after the start, so the x taken next is a steady base for
    // the distance.
    Frames(20);
    float x = Game().Player->GetTransform().Position().x;
    engine::Vector2 right = Find("GUI/Controls/Right")->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    // The pointer id ties press and release together: the release below has to pass the same 2, or
    // the button would stay held.
    Frame([&] { input.PointerDown(2, right); });
    Frames(30);
    EXPECT_GT(Game().Player->GetTransform().Position().x, x + 1) << "held right moves the player";
    Frame([&] { input.PointerUp(2, right); });
    EXPECT_TRUE(Visible("GUI/Controls/Fire"));
    // Emptied and refilled directly, without a shot, so this covers the hiding by count alone, in
    // both directions.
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
    // One frame has already passed since the death, so 59 more make up the second.
    int shown = StepUntil([&] { return Visible("Gameover"); }, 200);
    EXPECT_NEAR(shown, 59, 2);
    // The screen opens with the old count and takes the life off only at the freeze, so the same
    // text reads 03 here and 02 below.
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
    // Has to come after Load, which puts a fresh store in place of the old one; a value set
    // earlier would be lost.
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
    // The tap is made while the time scale is 0, so the interface has to take input on frozen
    // time.
    Tap("Gameover/Panel/Buttons/Continue");
    EXPECT_EQ(rt->clock.timeScale, 1);
    EXPECT_TRUE(Visible("GUI"));
    EXPECT_FALSE(Visible("Gameover"));
    EXPECT_EQ(Game().State(), game::GameState::Playing);
}

TEST_F(MenuFlow, ContinueOnTheLastLevelOfAWorldReloadsTheLevel) {
    Load();
    UntilPlaying();
    // Set before dying, as this flag turns the same Continue button from a respawn into a reload.
    Level().isLastLevelOfWorld = true;
    Die();
    game::MenuManager* before = game::MenuManager::Instance;
    Tap("Gameover/Panel/Buttons/Continue");
    // How soon the new scene replaces the old one is left open: either the overlay is up, or the
    // new level's manager is already there.
    EXPECT_TRUE(Visible("LoadingScreen") || game::MenuManager::Instance != before);
    ASSERT_GT(StepUntil([&] { return game::MenuManager::Instance != before; }, 30), 0);
    // A respawn would leave the state at Playing; Menu shows that the level began anew with its
    // start screen.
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
    // Letting go gets a frame of its own and must not resume the game, so it is P alone that ends
    // the pause.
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
    // Five open levels against a current level of 2 tell the two possible sources apart: the
    // result must be 2 + 1 = 3, not a number derived from 5.
    settings->SetInt("1", 5);
    // Names the scene already running, so its name can't show that a load took place; the new
    // manager instance does.
    Level().nextLevelName = "World 1-1";
    menu->NextLevel();
    EXPECT_EQ(game::GlobalValue::levelPlaying, 3) << "the current level plus one, not the open-level count";
    EXPECT_FALSE(Visible("LoadingScreen")) << "no loading screen for the next level";
    // `menu` keeps the old manager's address, used here only for comparison; after the change it
    // must not be called through.
    ASSERT_GT(StepUntil([&] { return game::MenuManager::Instance != menu; }, 30), 0);
    EXPECT_EQ(rt->ActiveScene().Name(), "World 1-1");
}

TEST_F(MenuFlow, ANextLevelThatIsNotBuiltLogsOneLineAndTheLevelStays) {
    Load();
    UntilPlaying();
    Level().nextLevelName = "World 9-9";
    // Opened just before the call, so the count covers this attempt and nothing from loading the
    // level.
    engine::LogCapture log;
    menu->NextLevel();
    EXPECT_EQ(log.Count("unknown scene \"World 9-9\""), 1u);
    // A few more frames show that no scene change was queued and arrives late.
    Frames(3);
    EXPECT_EQ(game::MenuManager::Instance, menu);
}

TEST_F(MenuFlow, TheGameOverScreenOffersTheNextLevelOnlyWhenALaterOneIsOpen) {
    struct Case {
        // Next is offered when levelPlaying is below openLevels and the level isn't the last of
        // its world: 1 of 3 offers it, 1 of 1 and 3 of 3 do not, and 1 of 3 with `last` set does
        // not either.
        int levelPlaying, openLevels;
        bool last, next;
    };
    for (Case c : {Case{1, 1, false, false}, Case{1, 3, false, true}, Case{3, 3, false, false}, Case{1, 3, true, false}}) {
        Load();
        UntilPlaying();
        // These are set before the death, because the game-over screen settles its buttons on the
        // way to the freeze.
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
    ASSERT_NE(game::AdController::instance, nullptr);
    // Compared as a difference, so requests made earlier in the run don't matter.
    int requests = game::AdController::instance->rewardedRequests;
    Tap("Gameover/Panel/Buttons/Skip");
    EXPECT_EQ(game::AdController::instance->rewardedRequests, requests + 1);
    EXPECT_EQ(game::AdController::instance->lastRewardedIndex, 2);
}

TEST_F(MenuFlow, FinishingCountsTheSecondsLeftIntoTheShownScoreThenShowsTheButtons) {
    Load();
    UntilPlaying();
    Game().Point = 1200;
    Level().currentTimer = 37;
    Game().GameFinish();
    EXPECT_FALSE(Visible("GUI"));
    // The level-complete screen waits 2 s, or 120 frames, after the finish.
    EXPECT_NEAR(StepUntil([&] { return Visible("GameFinish"); }, 300), 120, 2);
    EXPECT_FALSE(Visible("GameFinish/Panel/Buttons"));
    Frame();
    std::string last = TextOf("GameFinish/Panel/Time/Value");
    // Still the 37 set before the finish: the level's timer must stand still during those two
    // seconds, and the tally has not yet taken anything off.
    EXPECT_EQ(last, "037");
    int steps = 0;
    for (int f = 0; f < 60 && !Visible("GameFinish/Panel/Buttons"); ++f) {
        Frame();
        std::string now = TextOf("GameFinish/Panel/Time/Value");
        // Adds one for each frame on which the text changed. Going from 037 to 000 in 37 changes
        // means that no second was skipped; taking two at a time would give fewer.
        steps += now != last;
        last = now;
    }
    EXPECT_EQ(steps, 37) << "one second per frame";
    EXPECT_TRUE(Visible("GameFinish/Panel/Buttons"));
    EXPECT_EQ(TextOf("GameFinish/Panel/Time/Value"), "000");
    // One point for each second left: 1200 + 37 = 1237, padded to seven digits.
    EXPECT_EQ(TextOf("GameFinish/Panel/Score/Value"), "0001237");
    EXPECT_EQ(Game().Point, 1200) << "the bonus is only shown";
    // The -1 default makes a score that was never stored fail with a value no score has.
    EXPECT_EQ(settings->GetInt("Points", -1), 1200);
    EXPECT_TRUE(Visible("GameFinish/Panel/Buttons/Next"));
}

TEST_F(MenuFlow, TheLastLevelOfAWorldNeverOffersTheNextLevelWhenComplete) {
    Load();
    UntilPlaying();
    Level().isLastLevelOfWorld = true;
    Game().GameFinish();
    // The timer isn't set here, so the tally lasts as many frames as the level has seconds left;
    // the limit of 600 covers that and the 2 s before it. With the parent visible, a hidden Next
    // is hidden on its own account.
    ASSERT_GT(StepUntil([&] { return Visible("GameFinish/Panel/Buttons"); }, 600), 0);
    EXPECT_FALSE(Visible("GameFinish/Panel/Buttons/Next"));
}

TEST_F(MenuFlow, TheRatePopupShowsOnEvenLevelsUntilItHasBeenShownOnce) {
    struct Case {
        const char* scene;
        int firstShow;
        bool shown;
    };
    // The level number decides first: 4 is even and shows the popup, 3 is odd and doesn't. The
    // third row is the first one again with the stored mark already set, which keeps the popup
    // away.
    for (Case c : {Case{"World 1-4", 0, true}, Case{"World 1-3", 0, false}, Case{"World 1-4", 1, false}}) {
        Load();
        settings->SetInt("FirstShow", c.firstShow);
        // A scene of one object made from the level base, which Load has already given the level
        // interface. It lets the test choose the scene's name, and so its number, without a level
        // file. Of the inner braces, the outer pair is the array's list, the next the object and
        // the last its single key and value.
        nlohmann::json doc = {{"objects", nlohmann::json::array({{{"template", "templates/LevelBase"}}})}};
        ASSERT_TRUE(Succeeded(rt->LoadSceneFromDocument(doc, "scenes/Rate.json", c.scene)));
        UntilPlaying();
        game::GameManager::Instance->GameFinish();
        ASSERT_GT(StepUntil([&] { return Visible("GameFinish/Panel/Buttons"); }, 600), 0);
        Frame();
        EXPECT_EQ(Visible("RateUsPopup"), c.shown) << c.scene << " FirstShow " << c.firstShow;
        // Reads as (shown or already set) ? 1 : 0, so the odd level must leave the mark at 0 for a
        // later even one.
        EXPECT_EQ(settings->GetInt("FirstShow", 0), c.shown || c.firstShow ? 1 : 0) << "the popup stores it once shown";
        TearDown();
    }
}

TEST_F(MenuFlow, TheRatePopupWaitsForTheTallyAndNeverLiesOverAnotherScreen) {
    Load();
    nlohmann::json doc = {{"objects", nlohmann::json::array({{{"template", "templates/LevelBase"}}})}};
    ASSERT_TRUE(Succeeded(rt->LoadSceneFromDocument(doc, "scenes/Rate.json", "World 1-2")));
    UntilPlaying();
    // Fixes the tally at 30 frames, which with the 120 of the hand-over puts the popup past frame
    // 150.
    Level().currentTimer = 30;
    Game().GameFinish();
    int popupAt = -1, buttonsAt = -1;
    // Ends on the first frame that shows the popup, so the check for other screens underneath is
    // made at the very moment it opens.
    for (int f = 1; f <= 400 && popupAt < 0; ++f) {
        Frame();
        if (buttonsAt < 0 && Visible("GameFinish/Panel/Buttons")) buttonsAt = f;
        if (Visible("RateUsPopup")) popupAt = f;
        if (!Visible("RateUsPopup")) continue;
        for (const char* screen : {"GameFinish", "Gameover", "GamePause", "Startmenu", "GUI", "LoadingScreen"})
            EXPECT_FALSE(Visible(screen)) << screen << " under the popup";
    }
    ASSERT_GT(popupAt, 0);
    EXPECT_GT(popupAt, 150) << "after the 2 s hand-over and the 30 steps of the tally";
    EXPECT_GE(popupAt, buttonsAt) << "not before the tally ends";
    Tap("RateUsPopup/Card/Later");
    EXPECT_FALSE(Visible("RateUsPopup"));
    Frame();
    EXPECT_TRUE(Visible("GameFinish/Panel/Buttons/Next")) << "the level-complete screen comes back with its buttons";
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
    // Told by the scene's name, as the place to arrive at is a different scene and not a reload of
    // this one.
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "MainMenu"; }, 30), 0);
    EXPECT_EQ(rt->clock.timeScale, 1);
}

// A scene change that fails, at once (not in the build list) or while loading (its file is missing),
// leaves the pause screen up and the game frozen.
TEST_F(MenuFlow, AFailedSceneChangeFromThePauseScreenLeavesItPaused) {
    // One row per way to fail: the scene is not on the list, it is listed but its file is gone, or
    // the current level's own file is gone.
    struct Case {
        const char* button;
        const char* missingMenuFile;  // when set, "MainMenu" is in the build list but its file is not there;
                                      // otherwise a Home case takes "MainMenu" off the list
    };
    for (Case c : {Case{"GamePause/Panel/Home", nullptr}, Case{"GamePause/Panel/Home", "scenes/NoSuchMenu.json"},
                   Case{"GamePause/Panel/Restart", nullptr}}) {
        Load();
        // Edited only after Load, so that World 1-1 itself could still load. The next row's run
        // reads the project again, so the edits don't carry over.
        auto& scenes = rt->content.MutableProject().scenes;
        if (std::string(c.button).ends_with("Home")) {
            std::erase_if(scenes, [](const engine::SceneEntry& e) { return e.name == "MainMenu"; });
            if (c.missingMenuFile) scenes.push_back({"MainMenu", c.missingMenuFile});
        }
        // Restart loads the level being played, so it is this level's own entry that is pointed at
        // a file that isn't there.
        if (std::string(c.button).ends_with("Restart"))
            rt->content.MutableProject().scenes.at(size_t(rt->ActiveScene().BuildIndex())).path = "levels/gone.tmj";
        UntilPlaying();
        int levelPlaying = game::GlobalValue::levelPlaying;
        Tap("GUI/PauseButton");
        engine::LogCapture log;
        Tap(c.button);
        // A missing file shows only once loading starts, so a few frames are needed before the
        // outcome is settled.
        Frames(4);
        SCOPED_TRACE(std::string(c.button) + (c.missingMenuFile ? " (file missing)" : ""));
        EXPECT_EQ(log.Count("scene"), 1u) << "one line says why";
        EXPECT_EQ(game::MenuManager::Instance, menu);
        EXPECT_TRUE(Visible("GamePause"));
        EXPECT_FALSE(Visible("GUI"));
        EXPECT_FALSE(Visible("LoadingScreen"));
        EXPECT_EQ(rt->clock.timeScale, 0) << "still paused";
        EXPECT_EQ(game::GlobalValue::levelPlaying, levelPlaying);
        // The pause must still be whole after the failure: Resume has to find the HUD and the
        // normal speed again.
        Tap("GamePause/Panel/Resume");
        EXPECT_TRUE(Visible("GUI"));
        EXPECT_EQ(rt->clock.timeScale, 1);
        TearDown();
    }
}

TEST_F(MenuFlow, ANextLevelThatFailsToLoadKeepsTheLevelBeingPlayed) {
    Load();
    UntilPlaying();
    // Listed but without its file, so this fails while loading and not already in the call, as an
    // unlisted name does.
    rt->content.MutableProject().scenes.push_back({"World 9-9", "levels/gone.tmj"});
    Level().nextLevelName = "World 9-9";
    game::GlobalValue::levelPlaying = 3;
    menu->NextLevel();
    Frames(4);
    EXPECT_EQ(game::MenuManager::Instance, menu);
    // Raising the number to 4 must not outlast the failed load, or progress would count against a
    // level that isn't being played.
    EXPECT_EQ(game::GlobalValue::levelPlaying, 3);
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
    // Opened by hand, because the back key brings it up on Android only.
    Find("GameQuitPopup")->SetActive(true);
    Tap("GameQuitPopup/Panel/No");
    EXPECT_FALSE(Visible("GameQuitPopup"));
    Find("GameQuitPopup")->SetActive(true);
    Tap("GameQuitPopup/Panel/Yes");
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().BuildIndex() == 0; }, 30), 0);
}

}  // namespace
}  // namespace uiscreens
