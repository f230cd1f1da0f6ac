// Every selection page played with keys only: arrows move the focus, Enter presses, Escape goes back.
#include "tests/game/menu/MenuPagesFixture.h"

#include "engine/ui/FocusScope.h"
#include "game/menu/MainMenu_World.h"
#include "game/menu/MapControllerUI.h"

namespace menupages {
namespace {

using engine::Key;

// Plays the selection pages by key presses and checks the focused button's path, the stored values
// and the scene that runs. Tests that need coins or progress fill a store first and move it into
// Load; from then on the fixture's settings hold it, and purchases are read back from there. The
// key sequences are cumulative: a press starts from the focus the one before it left, and the
// first arrow press on a fresh page only shows the focus.
class MenuKeys : public MenuPagesFixture {
protected:
    void LoadWithCoins(const std::vector<std::string>& pages, int coins) {
        auto store = engine::StoredSettings::InMemory();
        store->SetInt("Coins", coins);
        Load(pages, false, 1280, 720, std::move(store));
    }
};

TEST_F(MenuKeys, TheWorldPage) {
    auto store = engine::StoredSettings::InMemory();
    // Opens worlds 1 and 2 and leaves world 3 locked, which the steps on the last page depend on.
    store->SetInt("WorldReached", 2);
    Load({"WorldsChoose"}, false, 1280, 720, std::move(store));
    std::vector<int> opened;
    // The listeners hold a reference to the local list while the buttons live in the fixture's
    // runtime, so no card may be pressed after this body returns.
    for (int w = 1; w <= 3; ++w)
        Get<engine::Button>("WorldsChoose/Map/Strip/World" + std::to_string(w))->onClick.AddListener([&opened, w] {
            opened.push_back(w);
        });
    Key(Key::DownArrow);
    EXPECT_EQ(FocusedPath(), "WorldsChoose/Map/Strip/World1") << "the first key shows the focus on the first world";
    Key(Key::RightArrow);
    EXPECT_EQ(FocusedPath(), "WorldsChoose/Map/Next");
    Key(Key::Return);
    auto* map = Get<game::MapControllerUI>("WorldsChoose/Map");
    EXPECT_EQ(map->currentPos, 1);
    Keys({Key::LeftArrow, Key::Return});
    EXPECT_EQ(FocusedPath(), "WorldsChoose/Map/Strip/World2") << "the card now on screen, not the one paged away";
    EXPECT_EQ(opened, std::vector<int>{2});
    Keys({Key::RightArrow, Key::Return});
    EXPECT_EQ(map->currentPos, 2);
    Frame();
    EXPECT_EQ(FocusedPath(), "WorldsChoose/Map/Prev")
        << "on the last page next cannot be pressed: the focus goes to the nearest button, past locked world 3";
    Key(Key::Return);
    EXPECT_EQ(map->currentPos, 1);
    EXPECT_EQ(opened, std::vector<int>{2}) << "locked world 3 was never pressed";
}

TEST_F(MenuKeys, TheLevelPageStartsALevel) {
    auto store = engine::StoredSettings::InMemory();
    // World 1's counter: 2 opens levels 1 and 2 and leaves 3 to 5 locked.
    store->SetInt("1", 2);
    Load({"LevelsChoose", "LoadingScreen"}, false, 1280, 720, std::move(store));
    Keys({Key::RightArrow, Key::RightArrow, Key::RightArrow});
    EXPECT_EQ(FocusedPath(), "LevelsChoose/World1/Levels/Level2") << "locked levels 3 to 5 are skipped";
    Key(Key::UpArrow);
    EXPECT_EQ(FocusedPath(), "LevelsChoose/World1/Back");
    Key(Key::DownArrow);
    EXPECT_EQ(FocusedPath(), "LevelsChoose/World1/Levels/Level1");
    Key(Key::Space);
    Frames(3);
    EXPECT_EQ(rt->ActiveScene().Name(), "World 1-1");
    EXPECT_EQ(game::GlobalValue::levelPlaying, 1);
}

TEST_F(MenuKeys, TheCharacterPageAndTheNotEnoughCoinsPanel) {
    // Character 2 takes 300 of the 350 coins; the 50 left cannot pay for character 3 and must be
    // untouched at the end.
    LoadWithCoins({"CharacterChoose", "NotEnoughCoins"}, 350);
    Keys({Key::RightArrow, Key::RightArrow});
    EXPECT_EQ(FocusedPath(), "CharacterChoose/Cards/Card2");
    Key(Key::Return);
    EXPECT_EQ(settings->GetInt("Character2", 0), 1) << "the first press buys";
    Key(Key::Return);
    EXPECT_EQ(settings->GetInt("choosenCharacterID", 1), 2) << "the second picks";
    Keys({Key::RightArrow, Key::DownArrow});
    EXPECT_EQ(FocusedPath(), "CharacterChoose/Cards/Card3/Buy");
    Key(Key::Return);
    Frame();
    ASSERT_TRUE(Visible("NotEnoughCoins/Panel"));
    EXPECT_EQ(FocusedPath(), "NotEnoughCoins/Panel/Card/Ok") << "the panel over the page takes the focus";
    Key(Key::Escape);
    Frame();
    EXPECT_FALSE(Visible("NotEnoughCoins/Panel")) << "Escape closes it";
    // The focus starts again at the first card instead of returning to the Buy button that opened
    // the panel.
    EXPECT_EQ(FocusedPath(), "CharacterChoose/Cards/Card1");
    EXPECT_EQ(settings->GetInt("Coins", 0), 50);
}

TEST_F(MenuKeys, TheShop) {
    // One life and one bullet purchase together cost 105, so the balance ends at exactly 0.
    LoadWithCoins({"Shop", "NotEnoughCoins"}, 105);
    Key(Key::DownArrow);
    EXPECT_EQ(FocusedPath(), "Shop/Panel/Lives/Buy");
    Key(Key::Return);
    // 3 is only the fallback for a key not stored, so reading 4 proves the purchase was written.
    EXPECT_EQ(settings->GetInt("Lives", 3), 4);
    Keys({Key::DownArrow, Key::Return});
    EXPECT_EQ(settings->GetInt("Bullets", 3), 4);
    EXPECT_EQ(settings->GetInt("Coins", 0), 0);
    Keys({Key::UpArrow, Key::UpArrow});
    EXPECT_EQ(FocusedPath(), "Shop/Panel/Close");
}

TEST_F(MenuKeys, APageBindsItsBackAction) {
    // The home scene that holds the pages binds their back actions; any binding runs on Escape.
    Load({"CharacterChoose", "NotEnoughCoins"});
    auto* scope = Get<engine::FocusScope>("CharacterChoose");
    ASSERT_NE(scope, nullptr);
    // The binding takes the full scene path with the canvas name, unlike the paths given to Get
    // and Visible.
    scope->onBack.Bind("Menu/NotEnoughCoins", "ShowUp");
    Key(Key::Escape);
    EXPECT_TRUE(Visible("NotEnoughCoins/Panel"));
}

}  // namespace
}  // namespace menupages
