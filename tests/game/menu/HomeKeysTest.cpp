// The home page without a pointer: arrow keys move the focus, Enter presses, Escape goes back.
#include "tests/game/menu/MenuHomeFixture.h"

#include "engine/ui/FocusNavigator.h"

namespace menuhome {
namespace {

class HomeKeys : public MenuHomeFixture {
protected:
    engine::Button* Focused() { return rt->ActiveScene().GetSystem<engine::InterfaceSystem>().Focus().Focused(); }
    std::string FocusedName() {
        engine::Button* b = Focused();
        return b ? b->GameObject().name : "";
    }
};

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

    Seconds(2.2f);
    EXPECT_EQ(FocusedName(), "Play") << "the start menu takes the focus, on Play";
    Key(engine::Key::DownArrow);
    EXPECT_EQ(FocusedName(), "Shop");
    Key(engine::Key::Space);
    EXPECT_TRUE(Visible("Shop"));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Visible("Shop"));
    EXPECT_TRUE(Visible("StartMenu"));

    // The switches: left from the play button to the column of switches, then press.
    EXPECT_EQ(FocusedName(), "Play");
    for (int i = 0; i < 4 && FocusedName() != "Sound"; ++i) Key(engine::Key::LeftArrow);
    for (int i = 0; i < 4 && FocusedName() != "Sound"; ++i) Key(engine::Key::DownArrow);
    ASSERT_EQ(FocusedName(), "Sound");
    Key(engine::Key::Return);
    EXPECT_EQ(settings->GetInt("IsSoundSFXEnabled", 0), 1);
    EXPECT_EQ(Label("StartMenu/Sound/Label")->text, "SOUND OFF");

    Key(engine::Key::Escape);
    EXPECT_TRUE(Visible("GameExit")) << "Escape on the start menu asks before quitting";
    EXPECT_EQ(FocusedName(), "No");
    Key(engine::Key::Return);
    EXPECT_FALSE(Visible("GameExit"));
    EXPECT_FALSE(rt->QuitRequested());

    // Into the worlds and back.
    for (int i = 0; i < 3 && FocusedName() != "Play"; ++i) Key(engine::Key::LeftArrow);
    for (int i = 0; i < 3 && FocusedName() != "Play"; ++i) Key(engine::Key::RightArrow);
    ASSERT_EQ(FocusedName(), "Play");
    Key(engine::Key::Return);
    EXPECT_TRUE(Visible("WorldsChoose"));
    Key(engine::Key::Escape);
    EXPECT_TRUE(Visible("StartMenu"));
    EXPECT_FALSE(Visible("WorldsChoose"));
}

TEST_F(HomeKeys, TheWheelStandInGoesBackByKeys) {
    Load();
    home->OnClickWheel();
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "FortuneWheel"; }, 10), 0);
    Frame();
    Key(engine::Key::Return);  // the first key shows the focus, on the close button
    EXPECT_EQ(FocusedName(), "Close");
    Key(engine::Key::Return);
    ASSERT_GT(StepUntil([&] { return rt->ActiveScene().Name() == "MainMenu"; }, 30), 0);
}

}  // namespace
}  // namespace menuhome
