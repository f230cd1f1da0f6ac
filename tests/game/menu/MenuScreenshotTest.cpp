// The selection pages drawn offscreen: each page puts its parts on screen. Set SKIPJACK_SCREENSHOT_DIR to
// keep the pictures (docs/screenshots/menu-*.png).
#include "tests/game/menu/MenuPagesFixture.h"

#include "game/menu/LoadingSreen.h"
#include "game/menu/NotEnoughCoins.h"

namespace menupages {
namespace {

class MenuScreenshot : public MenuPagesFixture {};

TEST_F(MenuScreenshot, TheWorldPage) {
    Load({"WorldsChoose"}, true);
    DrawFrame();
    Save("worlds");
}

TEST_F(MenuScreenshot, TheLevelPage) {
    Load({"LevelsChoose"}, true);
    DrawFrame();
    Save("levels");
}

TEST_F(MenuScreenshot, TheCharacterPage) {
    Load({"CharacterChoose"}, true);
    DrawFrame();
    Save("characters");
}

TEST_F(MenuScreenshot, TheShop) {
    Load({"Shop"}, true);
    DrawFrame();
    Save("shop");
}

TEST_F(MenuScreenshot, NotEnoughCoins) {
    Load({"CharacterChoose", "NotEnoughCoins"}, true);
    Get<game::NotEnoughCoins>("NotEnoughCoins")->ShowUp();
    DrawFrame();
    Save("not-enough-coins");
}

TEST_F(MenuScreenshot, TheLoadingOverlay) {
    Load({"LevelsChoose", "LoadingScreen"}, true);
    game::LoadingSreen::Show();
    Frames(20);
    DrawFrame();
    Save("loading");
}

}  // namespace
}  // namespace menupages
