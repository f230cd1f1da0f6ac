// The selection pages drawn offscreen: each page puts its parts on screen. Set SKIPJACK_SCREENSHOT_DIR to
// keep the pictures (docs/screenshots/menu-*.png).
#include "tests/game/menu/MenuPagesFixture.h"

#include "game/menu/LoadingSreen.h"
#include "game/menu/NotEnoughCoins.h"

#include <algorithm>

namespace menupages {
namespace {

class MenuScreenshot : public MenuPagesFixture {
protected:
    /// Distinct colours in the last frame: a page that drew its parts shows many more than its backdrop.
    size_t Colours() {
        std::vector<uint32_t> pixels = renderer->ReadPixels();
        std::sort(pixels.begin(), pixels.end());
        return size_t(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
    }
};

TEST_F(MenuScreenshot, TheWorldPage) {
    Load({"WorldsChoose"}, true);
    DrawFrame();
    Save("worlds");
    EXPECT_GT(Colours(), 20u);
}

TEST_F(MenuScreenshot, TheLevelPage) {
    Load({"LevelsChoose"}, true);
    DrawFrame();
    Save("levels");
    size_t without = Colours();
    Key(engine::Key::RightArrow);
    DrawFrame();
    Save("levels-focus");
    EXPECT_GT(Colours(), without) << "the focus ring adds its yellow";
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
