// The in-level screens by keys: while the level plays the arrow keys steer the player and no focus
// shows; the pause and game-over screens take them for their buttons.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/ui/Button.h"
#include "game/player/Player.h"

#include <cstdlib>
#include <filesystem>

namespace uiscreens {
namespace {

class InLevelFocus : public LevelFixture {
protected:
    // Down in one frame and up in the next, so that two calls with the same key count as two
    // presses and not as one long hold.
    void Key(engine::Key k) {
        Frame([&] { input.SetKey(k, true); });
        Frame([&] { input.SetKey(k, false); });
    }
    const engine::FocusNavigator& Focus() { return rt->ActiveScene().GetSystem<engine::InterfaceSystem>().Focus(); }
    // The path of the focused button, or an empty string when nothing has the focus.
    std::string Focused() {
        const engine::Button* b = Focus().Focused();
        return b ? b->GameObject().Path() : "";
    }
};

TEST_F(InLevelFocus, ArrowsSteerThePlayerInPlayAndMoveTheFocusOnThePauseScreen) {
    Load(true);
    // StepUntil gives -1 when its limit runs out, so comparing with 0 turns a timeout into a
    // failure.
    ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0);
    Frames(20);
    float x = Game().Player->GetTransform().Position().x;
    Frame([&] { input.SetKey(engine::Key::RightArrow, true); });
    Frames(20);
    Frame([&] { input.SetKey(engine::Key::RightArrow, false); });
    EXPECT_GT(Game().Player->GetTransform().Position().x, x + 1);
    EXPECT_EQ(Focused(), "") << "the HUD takes no focus";
    // Stronger than having no focused button: no screen is offering its buttons to the keys at
    // all.
    EXPECT_EQ(Focus().ActiveScope(), nullptr);

    Key(engine::Key::Escape);
    ASSERT_TRUE(Visible("GamePause"));
    Key(engine::Key::DownArrow);
    EXPECT_EQ(Focused(), "Level/Interface/GamePause/Panel/Resume");
    Key(engine::Key::LeftArrow);
    EXPECT_EQ(Focused(), "Level/Interface/GamePause/Panel/Restart");
    // Ordinary frames are stepped without drawing, so one is drawn for the screenshot to show the
    // focus on Restart.
    DrawFrame();
    const char* dir = std::getenv("SKIPJACK_SCREENSHOT_DIR");
    std::string folder = dir ? dir : (std::filesystem::temp_directory_path() / "skipjack-ui-shots").string();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::SaveScreenshot(*rt, folder + "/ui-pause-focus.png"));
    // Moves from Restart back to Resume, which Return then presses.
    Key(engine::Key::RightArrow);
    Key(engine::Key::Return);
    EXPECT_FALSE(Visible("GamePause"));
    EXPECT_TRUE(Visible("GUI"));
    EXPECT_EQ(rt->clock.timeScale, 1);
    EXPECT_EQ(Focused(), "") << "back in play the focus goes";
}

TEST_F(InLevelFocus, TheGameOverScreenContinuesByKeys) {
    Load();
    ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0);
    Level().KillPlayer();
    ASSERT_GT(StepUntil([&] { return Visible("Gameover/Panel/Buttons"); }, 300), 0);
    // With nothing focused yet, the first Space only brings the focus to Continue; the second one
    // presses it.
    Key(engine::Key::Space);
    EXPECT_EQ(Focused(), "Level/Interface/Gameover/Panel/Buttons/Continue");
    Key(engine::Key::Space);
    EXPECT_FALSE(Visible("Gameover"));
    EXPECT_EQ(Game().State(), game::GameState::Playing);
}

}  // namespace
}  // namespace uiscreens
