// The settings page played with keys only: switches, an assist, a remapping, a refused remapping, and the
// remapping still there in the next run.
#include "tests/game/menu/FocusPath.h"
#include "tests/game/menu/MenuPagesFixture.h"

#include "game/common/InputActions.h"
#include "game/options/GameOptions.h"
#include "game/options/SettingsPage.h"

namespace menupages {
namespace {

using engine::Key;

class SettingsKeys : public MenuPagesFixture {
protected:
    void Open() {
        Find("Settings")->SetActive(true);
        Frame();
    }
    /// Walks the focus to a row with the arrow keys.
    void FocusRow(const std::string& row) {
        std::vector<engine::Key> keys;
        ASSERT_TRUE(menuhome::FocusPath(*rt, Find("Settings/Panel/Rows/" + row), keys)) << row;
        for (engine::Key k : keys) Key(k);
        ASSERT_EQ(FocusedPath(), "Settings/Panel/Rows/" + row);
    }
    std::string ValueOf(const std::string& row) const { return TextOf("Settings/Panel/Rows/" + row + "/Value"); }
};

TEST_F(SettingsKeys, SwitchesAssistsAndARemappingByKeys) {
    Load({"Settings"});
    Open();
    EXPECT_EQ(ValueOf("Music"), "ON");
    Key(Key::DownArrow);  // the first key shows the focus on the first row
    ASSERT_EQ(FocusedPath(), "Settings/Panel/Rows/Music");
    Key(Key::Return);
    EXPECT_EQ(settings->GetInt("IsMusicSFXEnabled", 0), 1) << "the home scene's key: 1 is off";
    EXPECT_EQ(ValueOf("Music"), "OFF");

    FocusRow("GameSpeed");
    Keys({Key::Return, Key::Return});
    EXPECT_EQ(ValueOf("GameSpeed"), "80%");

    FocusRow("Jump");
    EXPECT_EQ(ValueOf("Jump"), "SPACE / SOUTH");
    Key(Key::Return);
    EXPECT_EQ(ValueOf("Jump"), "...");
    Key(Key::K);
    EXPECT_EQ(ValueOf("Jump"), "K / SOUTH");
    EXPECT_EQ(TextOf("Settings/Panel/Message"), "JUMP IS NOW K");

    FocusRow("Fire");
    Key(Key::Return);
    Key(Key::K);
    EXPECT_EQ(ValueOf("Fire"), "F / WEST") << "K jumps now: refused";
    EXPECT_EQ(TextOf("Settings/Panel/Message"), "ALREADY USED BY JUMP: NOT CHANGED");

    // Enter taken as the new key does not start another wait on release.
    Key(Key::Return);
    Key(Key::Return);
    EXPECT_EQ(ValueOf("Fire"), "RETURN / WEST");
    EXPECT_FALSE(Get<game::SettingsPage>("Settings")->Listening());

    // Escape while waiting keeps the binding and the page; Escape again closes it.
    Key(Key::Return);
    Key(Key::Escape);
    EXPECT_EQ(ValueOf("Fire"), "RETURN / WEST");
    EXPECT_TRUE(Visible("Settings"));
    Key(Key::Escape);
    EXPECT_FALSE(Visible("Settings"));

    // The next run reads the remapping back.
    Load({"Settings"}, false, 1280, 720, std::move(settings));
    const game::InputActions& actions = game::InputActions::Of(*rt);
    EXPECT_EQ(actions.Find("jump")->binding.keys, std::vector<engine::Key>{Key::K});
    Frame([&] { input.SetKey(Key::K, true); });
    EXPECT_TRUE(actions.Pressed(game::Action::Jump));
    Frame([&] { input.SetKey(Key::K, false); });
}

TEST_F(SettingsKeys, ResetToDefaultsGivesBackEveryOptionAndBinding) {
    auto store = engine::StoredSettings::InMemory();
    store->SetInt(game::GameOptions::InvincibleKey, 1);
    store->SetInt("IsSoundSFXEnabled", 1);
    store->SetString("Binding_jump", "K|South");
    Load({"Settings"}, false, 1280, 720, std::move(store));
    Open();
    EXPECT_EQ(ValueOf("Invincible"), "ON");
    EXPECT_EQ(ValueOf("Jump"), "K / SOUTH");
    Key(Key::DownArrow);
    FocusRow("Reset");
    Key(Key::Return);
    EXPECT_EQ(ValueOf("Invincible"), "OFF");
    EXPECT_EQ(ValueOf("Sound"), "ON");
    EXPECT_EQ(ValueOf("Jump"), "SPACE / SOUTH");
    EXPECT_FALSE(settings->HasKey("Binding_jump"));
}

TEST_F(SettingsKeys, RowsAnswerTapsToo) {
    Load({"Settings"});
    Open();
    Tap("Settings/Panel/Rows/Invincible");
    EXPECT_EQ(ValueOf("Invincible"), "ON");
    Tap("Settings/Panel/Rows/Strike");
    Frame([&] { input.SetKey(Key::C, true); });
    Frame([&] { input.SetKey(Key::C, false); });
    EXPECT_EQ(ValueOf("Strike"), "C / EAST");
}

}  // namespace
}  // namespace menupages

namespace menupages {
namespace {

TEST(SettingsLook, ThePageDrawsAtTheNarrowestCanvas) {
    struct Shot : MenuPagesFixture {
        void TestBody() override {}
        void Run(int width, const std::string& name) {
            Load({"Settings"}, true, width, 720);
            Find("Settings")->SetActive(true);
            DrawFrame();
            Save(name);
            TearDown();
        }
    };
    Shot wide, narrow;
    wide.Run(1280, "settings");
    narrow.Run(960, "settings-4x3");
    EXPECT_FALSE(::testing::Test::HasFailure());
}

}  // namespace
}  // namespace menupages
