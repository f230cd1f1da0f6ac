// The options in a running level: assists applied and named on the pause screen, the best time kept only
// without them, and a lost window focus pausing the game until the player resumes.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/options/GameOptions.h"
#include "game/options/SpeedrunTimer.h"
#include "game/player/Player.h"

namespace uiscreens {
namespace {

using game::GameOptions;

// The tests start a level, change options directly in the settings and step frames, since a
// running level picks up the changes as it goes. They then read the effect on the clock, the
// character, the screens or the touch buttons. Values that an option alters are noted beforehand,
// so the tests can also check that the originals return.
class LevelOptions : public LevelFixture {
protected:
    void Play() {
        ASSERT_GT(StepUntil([] { return game::GameManager::Instance->State() == game::GameState::Playing; }, 300), 0);
    }
    game::Player& ThePlayer() const { return *game::GameManager::Instance->Player; }
};

TEST_F(LevelOptions, AssistsApplyWhilePlayingAndShowOnThePauseScreen) {
    Load();
    // The character's own jump count, read before an assist can raise it.
    int jumps = ThePlayer().numberOfJumpMax;
    settings->SetInt(GameOptions::GameSpeedKey, 80);
    settings->SetInt(GameOptions::InvincibleKey, 1);
    settings->SetInt(GameOptions::ExtraJumpKey, 1);
    EXPECT_FLOAT_EQ(rt->clock.timeScale, 1) << "the start screen runs at full speed";
    Play();
    Frame();
    EXPECT_FLOAT_EQ(rt->clock.timeScale, 0.8f);
    EXPECT_TRUE(ThePlayer().GodMode);
    EXPECT_EQ(ThePlayer().numberOfJumpMax, jumps + 1);
    int health = ThePlayer().Health;
    // One point of damage would lower the health if the invincible option had not reached the
    // character.
    ThePlayer().TakeDamage(1, {1, 0}, nullptr, {});
    EXPECT_EQ(ThePlayer().Health, health);

    menu->Pause();
    Frame();
    EXPECT_EQ(Find("GamePause/Panel/Assists")->GetComponent<engine::Text>()->text,
              "ASSISTS: SPEED 80%   INVINCIBLE   EXTRA JUMP");
    // Turned off from the pause screen's settings: the character's own values come back.
    settings->SetInt(GameOptions::ExtraJumpKey, 0);
    settings->SetInt(GameOptions::InvincibleKey, 0);
    menu->Pause();
    Frame();
    // The extra jump is taken off again rather than left on top of the character's own count.
    EXPECT_EQ(ThePlayer().numberOfJumpMax, jumps);
    EXPECT_FALSE(ThePlayer().GodMode);
}

struct BestTimeCase {
    const char* assistKey;  // switched on during the run, or null
    bool recorded;
};

class BestTimeTest : public LevelOptions, public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(BestTimeTest, AFinishKeepsTheBestTimeOnlyWithoutAssists) {
    Load();
    Play();
    Frames(90);
    // Game speed needs a percentage below 100 to count as an assist, while the others are plain
    // switches. The keys are compared by address, which works because the cases use the same
    // constants.
    if (GetParam().assistKey) settings->SetInt(GetParam().assistKey, GetParam().assistKey == GameOptions::GameSpeedKey ? 90 : 1);
    Frames(30);
    // An assist used for only 30 frames in mid-run still has to keep the time from being recorded.
    if (GetParam().assistKey) settings->DeleteKey(GetParam().assistKey);  // off again before the finish
    Frames(30);
    game::GameManager::Instance->GameFinish();
    Frames(2);
    float elapsed = rt->ActiveScene().Find("Level/Interface")->GetComponent<game::SpeedrunTimer>()->Elapsed();
    // The run lasts 90 + 30 + 30 = 150 frames, or 2.5 s at 60 a second. Even a clock slowed to 90%
    // for the middle 30 would reach 2.45 s.
    ASSERT_GT(elapsed, 2.4f);
    float best = GameOptions(*settings).BestTime("World 1-1");
    if (GetParam().recorded) EXPECT_NEAR(best, elapsed, 1e-4f);
    else EXPECT_LT(best, 0);
}

INSTANTIATE_TEST_SUITE_P(Assists, BestTimeTest,
                         ::testing::Values(BestTimeCase{nullptr, true}, BestTimeCase{GameOptions::InvincibleKey, false},
                                           BestTimeCase{GameOptions::GameSpeedKey, false},
                                           BestTimeCase{GameOptions::ExtraJumpKey, false}));

TEST_F(LevelOptions, TheSpeedrunTimerShowsOnTheHudWhenSwitchedOn) {
    Load();
    Play();
    Frames(60);
    EXPECT_FALSE(Visible("GUI/SpeedrunTime"));
    settings->SetInt(GameOptions::SpeedrunTimerKey, 1);
    Frame();
    ASSERT_TRUE(Visible("GUI/SpeedrunTime"));
    float elapsed = rt->ActiveScene().Find("Level/Interface")->GetComponent<game::SpeedrunTimer>()->Elapsed();
    // The timer also counted the 60 frames in which it was hidden: 60 + 1 frames, give or take one
    // and a half.
    EXPECT_NEAR(elapsed, 61 / 60.0f, 1.5f / 60);
    EXPECT_EQ(Find("GUI/SpeedrunTime")->GetComponent<engine::Text>()->text, GameOptions::FormatTime(elapsed));
    menu->Pause();
    Frames(30);
    EXPECT_EQ(rt->ActiveScene().Find("Level/Interface")->GetComponent<game::SpeedrunTimer>()->Elapsed(), elapsed)
        << "paused, the clock stands";
}

TEST_F(LevelOptions, TheTouchButtonsFollowTheirSizeAndOpacity) {
    Load();
    Play();
    Frame([&] { input.PointerDown(1, {640, 200}); });  // a touch brings the buttons into sight
    Frame([&] { input.PointerUp(1, {640, 200}); });
    auto* left = Find("GUI/Controls/Left")->GetComponent<engine::RectTransform>();
    auto* image = Find("GUI/Controls/Left")->GetComponent<engine::Graphic>();
    // Taken once the touch has brought the buttons up; while they are hidden the alpha would be no
    // use as a base.
    engine::Vector2 size = left->sizeDelta, place = left->anchoredPosition;
    float alpha = image->color.a;
    ASSERT_GT(alpha, 0);
    settings->SetInt(GameOptions::ControlsSizeKey, 150);
    settings->SetInt(GameOptions::ControlsOpacityKey, 50);
    Frame();
    EXPECT_FLOAT_EQ(left->sizeDelta.x, size.x * 1.5f);
    // The offset from the anchor grows with the size, so at 150% both are multiplied by 1.5.
    EXPECT_FLOAT_EQ(left->anchoredPosition.x, place.x * 1.5f);
    EXPECT_FLOAT_EQ(image->color.a, alpha * 0.5f);
    settings->DeleteKey(GameOptions::ControlsOpacityKey);
    Frame();
    // With the key gone the full alpha returns, so the 50% was taken from the original and not
    // multiplied into it for good.
    EXPECT_FLOAT_EQ(image->color.a, alpha);
}

TEST_F(LevelOptions, LosingTheWindowFocusPausesUntilThePlayerResumes) {
    Load();
    Play();
    // Held for one frame only, then cleared as if the window had its focus back.
    rt->focusLost = true;
    Frame();
    rt->focusLost = false;
    EXPECT_TRUE(Visible("GamePause"));
    EXPECT_EQ(rt->clock.timeScale, 0);
    Frames(120);
    EXPECT_TRUE(Visible("GamePause")) << "focus coming back does not resume by itself";
    Frame([&] { input.SetKey(engine::Key::Escape, true); });
    Frame([&] { input.SetKey(engine::Key::Escape, false); });
    EXPECT_FALSE(Visible("GamePause"));
    EXPECT_EQ(rt->clock.timeScale, 1);
}

}  // namespace
}  // namespace uiscreens
