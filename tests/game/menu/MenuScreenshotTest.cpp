// The selection pages drawn offscreen: each page puts its parts on screen. Set SKIPJACK_SCREENSHOT_DIR to
// keep the pictures (docs/screenshots/menu-*.png).
#include "tests/game/menu/MenuPagesFixture.h"

#include "engine/ui/Slider.h"
#include "game/menu/LoadingSreen.h"
#include "game/menu/MapControllerUI.h"
#include "game/menu/NotEnoughCoins.h"

#include <algorithm>
#include "tests/Succeeded.h"

namespace menupages {
namespace {

// Draws pages offscreen, saves their pictures and checks what can be measured: distinct colours,
// visible parts and button rectangles. The order is Load with drawing on, then any change to the
// page, then DrawFrame, and only then Save or the colour count, since both work on the last drawn
// frame. A change made without another DrawFrame would not reach the picture.
class MenuScreenshot : public MenuPagesFixture {
protected:
    /// Distinct colours in the last frame: a page that drew its parts shows many more than its backdrop.
    size_t Colours() {
        std::vector<uint32_t> pixels = renderer->ReadPixels();
        // The unique call below drops only neighbouring repeats, so equal pixels must be sorted
        // together first: A B A becomes A A B and counts 2.
        std::sort(pixels.begin(), pixels.end());
        return size_t(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
    }
};

TEST_F(MenuScreenshot, TheWorldPage) {
    Load({"WorldsChoose"}, true);
    DrawFrame();
    Save("worlds");
    EXPECT_GT(Colours(), 20u);
    // No progress is stored, so the second page shows world 2 locked.
    Get<game::MapControllerUI>("WorldsChoose/Map")->Next();
    DrawFrame();
    Save("worlds-locked");
    EXPECT_TRUE(Visible("WorldsChoose/Map/Strip/World2/Locked"));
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
    float bar = Get<engine::Slider>("LoadingScreen/Bar")->value;
    EXPECT_GT(bar, 0) << "the bar creeps while no load is followed";
    // The label cuts the fraction off: a bar at 0.347 reads 34%.
    EXPECT_EQ(TextOf("LoadingScreen/Percent"), std::to_string(int(bar * 100)) + "%");
}

TEST_F(MenuScreenshot, TheSplash) {
    // No page is needed: this call sets up the runtime and renderer that the splash scene is then
    // loaded into.
    Load({}, true);
    auto document = rt->content.ReadJson("scenes/Splash.json");
    ASSERT_TRUE(document) << document.Error();
    ASSERT_TRUE(Succeeded(rt->LoadSceneFromDocument(document.Value(), "scenes/Splash.json", "Splash", 0)));
    DrawFrame();
    Save("splash");
    EXPECT_GT(Colours(), 20u);
}

// The pages on a narrow 4:3 screen and a wide phone held sideways: every button stays on the screen.
TEST_F(MenuScreenshot, EveryButtonFitsOnNarrowAndWideScreens) {
    struct Shape { int width, height; const char* name; };
    // One shape is narrower and one wider than the usual 1280 by 720: ratios of about 1.33 and
    // 2.22 against 1.78.
    for (Shape shape : {Shape{1024, 768, "4x3"}, Shape{2400, 1080, "phone"}}) {
        for (const char* page : {"WorldsChoose", "LevelsChoose", "CharacterChoose", "Shop"}) {
            SCOPED_TRACE(std::string(page) + " " + shape.name);
            Load({page}, true, shape.width, shape.height);
            DrawFrame();
            Save(std::string(page) + "-" + shape.name);
            std::vector<engine::Button*> buttons;
            Find(page)->GetComponentsInChildren<engine::Button>(buttons);
            for (engine::Button* b : buttons) {
                engine::Rect r = b->GetComponent<engine::RectTransform>()->ScreenRect();
                // Skips only buttons wholly left or right of the screen. At width 1024 a card
                // starting at 1100 is skipped, but one spanning 1000 to 1100 stays and fails the
                // right edge check below.
                if (r.x > float(shape.width) || r.x + r.width < 0) continue;  // the map's other pages
                EXPECT_GE(r.x, 0) << b->GameObject().Path();
                EXPECT_LE(r.x + r.width, float(shape.width)) << b->GameObject().Path();
                EXPECT_GE(r.y, 0) << b->GameObject().Path();
                EXPECT_LE(r.y + r.height, float(shape.height)) << b->GameObject().Path();
            }
        }
    }
}

}  // namespace
}  // namespace menupages
