// The home page without a pointer: arrow keys move the focus, Enter presses, Escape goes back.
#include "tests/game/menu/MenuHomeFixture.h"

namespace menuhome {
namespace {

// Drives the home page mostly by key presses and checks which panels show, which button has the
// focus and what the settings store. The first test is one long walk through a single loaded
// scene, so its steps lean on the state the earlier ones left. The second leaves for the wheel's
// scene and comes back with Escape.
class HomeKeys : public MenuHomeFixture {};

TEST_F(HomeKeys, TheWholeHomePageWorksWithKeys) {
    Load();
    ASSERT_TRUE(Visible("DailyReward"));
    Key(engine::Key::DownArrow);  // the first key shows the focus, on the panel's claim button
    EXPECT_EQ(FocusedName(), "Claim");
    Key(engine::Key::Return);
    EXPECT_EQ(settings->GetInt("IsClampRequest", 0), 1) << "Enter claims today's gift";
    Key(engine::Key::Escape);
    EXPECT_FALSE(Visible("DailyReward")) << "Escape leaves the panel as Home does";
    EXPECT_EQ(settings->GetInt("IsWelcomeScreenShown", 0), 1);

    // The title and the play button take about 2.1 seconds to move in, one after the other.
    Seconds(2.2f);
    EXPECT_NE(FocusedName(), "") << "the start menu takes the shown focus";
    ASSERT_TRUE(FocusOn("StartMenu/Shop"));
    Key(engine::Key::Space);
    EXPECT_TRUE(Visible("Shop"));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Visible("Shop"));
    EXPECT_TRUE(Visible("StartMenu"));

    ASSERT_TRUE(FocusOn("StartMenu/Sound"));
    Key(engine::Key::Return);
    // A stored 1 goes with SOUND OFF; while the key is unwritten the label reads SOUND ON.
    EXPECT_EQ(settings->GetInt("IsSoundSFXEnabled", 0), 1);
    EXPECT_EQ(Label("StartMenu/Sound/Label")->text, "SOUND OFF");

    Key(engine::Key::Escape);
    EXPECT_TRUE(Visible("GameExit")) << "Escape on the start menu asks before quitting";
    EXPECT_EQ(FocusedName(), "No");
    // The focus opens on No, so Enter here refuses to quit.
    Key(engine::Key::Return);
    EXPECT_FALSE(Visible("GameExit"));
    EXPECT_FALSE(rt->QuitRequested());

    // Into the worlds and back.
    ASSERT_TRUE(FocusOn("StartMenu/Play"));
    Key(engine::Key::Return);
    EXPECT_TRUE(Visible("WorldsChoose"));
    Key(engine::Key::Escape);
    EXPECT_TRUE(Visible("StartMenu"));
    EXPECT_FALSE(Visible("WorldsChoose"));
}

TEST_F(HomeKeys, TheWheelGoesBackByKeys) {
    Load();
    home->OnClickWheel();
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "FortuneWheel"; }, 10), 0);
    Frame();
    Key(engine::Key::Escape);
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "MainMenu"; }, 30), 0);
}

}  // namespace
}  // namespace menuhome
