// Each in-level screen drawn offscreen over World 1-1: its panel covers the middle of the view, the HUD
// leaves it to the world. Set SKIPJACK_SCREENSHOT_DIR to keep the pictures (docs/screenshots/ui-*.png).
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/render/RenderSystem.h"
#include "game/menu/LoadingSreen.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace uiscreens {
namespace {

struct Rgb {
    int r, g, b;
};

class ScreensScreenshot : public LevelFixture {
protected:
    Rgb Pixel(int x, int y) {
        std::vector<uint32_t> pixels = renderer->ReadPixels();
        int w = int(renderer->ScreenSize().x);
        uint32_t p = pixels.at(size_t(y) * size_t(w) + size_t(x));
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    static bool IsSky(Rgb c) { return std::abs(c.r - 0x29) < 8 && std::abs(c.g - 0xAD) < 8 && std::abs(c.b - 0xFF) < 8; }
    /// Saves the last frame when asked to (SKIPJACK_SCREENSHOT_DIR), else into a scratch file.
    void Save(const std::string& screen) {
        const char* dir = std::getenv("SKIPJACK_SCREENSHOT_DIR");
        std::string folder = dir ? dir : (std::filesystem::temp_directory_path() / "skipjack-ui-shots").string();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::SaveScreenshot(*rt, folder + "/ui-" + screen + ".png"));
    }
    /// Plays until the HUD is up and the player stands in the level.
    void Play() {
        ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0);
        Frames(30);
    }
};

TEST_F(ScreensScreenshot, TheStartScreenCoversTheLevel) {
    Load(true);
    Frames(69);
    DrawFrame();
    ASSERT_TRUE(Visible("Startmenu"));
    EXPECT_FALSE(IsSky(Pixel(640, 360)));
    EXPECT_FALSE(IsSky(Pixel(20, 700))) << "the shade covers the whole screen";
    Save("start");
}

TEST_F(ScreensScreenshot, TheHudDrawsItsCountersAndControlsAndLeavesTheMiddleToTheWorld) {
    Load(true);
    Play();
    DrawFrame();
    EXPECT_FALSE(IsSky(Pixel(640, 46))) << "the score panel at the top";
    EXPECT_FALSE(IsSky(Pixel(1280 - 66, 60))) << "the pause button top-right";
    EXPECT_FALSE(IsSky(Pixel(88, 720 - 124))) << "the left button bottom-left";
    EXPECT_FALSE(IsSky(Pixel(1280 - 102, 720 - 102))) << "the jump button bottom-right";
    Save("hud");
}

TEST_F(ScreensScreenshot, ThePauseScreen) {
    Load(true);
    Play();
    menu->Pause();
    DrawFrame();
    EXPECT_TRUE(Visible("GamePause"));
    EXPECT_FALSE(IsSky(Pixel(640, 360)));
    Save("pause");
}

TEST_F(ScreensScreenshot, TheGameOverScreenWithItsButtons) {
    Load(true);
    Play();
    Level().KillPlayer();
    ASSERT_GT(StepUntil([&] { return Visible("Gameover/Panel/Buttons/Continue"); }, 300), 0);
    DrawFrame();
    EXPECT_FALSE(IsSky(Pixel(640, 360)));
    Save("gameover");
}

TEST_F(ScreensScreenshot, TheLevelCompleteScreenAfterItsTally) {
    Load(true);
    Play();
    Frames(120);
    Game().GameFinish();
    ASSERT_GT(StepUntil([&] { return Visible("GameFinish"); }, 300), 0);
    Frames(40);
    DrawFrame();
    ASSERT_FALSE(Visible("GameFinish/Panel/Buttons")) << "still counting";
    EXPECT_FALSE(IsSky(Pixel(640, 360)));
    Save("finish-tally");
    ASSERT_GT(StepUntil([&] { return Visible("GameFinish/Panel/Buttons"); }, 600), 0);
    DrawFrame();
    EXPECT_FALSE(IsSky(Pixel(640, 360)));
    Save("finish");
}

TEST_F(ScreensScreenshot, TheRatePopupOverTheLevelCompleteScreen) {
    Load(true);
    Play();
    Game().GameFinish();
    ASSERT_GT(StepUntil([&] { return Visible("GameFinish/Panel/Buttons"); }, 600), 0);
    Find("RateUsPopup")->SetActive(true);
    DrawFrame();
    EXPECT_FALSE(IsSky(Pixel(1280 - 180, 120))) << "the card top-right";
    Save("rate");
}

TEST_F(ScreensScreenshot, TheQuitPopup) {
    Load(true);
    Play();
    Find("GameQuitPopup")->SetActive(true);
    DrawFrame();
    EXPECT_FALSE(IsSky(Pixel(640, 360)));
    Save("quit");
}

TEST_F(ScreensScreenshot, TheLoadingOverlay) {
    Load(true);
    Play();
    game::LoadingSreen::Show();
    Frames(19);
    DrawFrame();
    EXPECT_FALSE(IsSky(Pixel(640, 360)));
    EXPECT_FALSE(IsSky(Pixel(10, 10)));
    Save("loading");
}

TEST_F(ScreensScreenshot, ATallPhoneKeepsTheControlsInTheCorners) {
    Load(true, 2400, 1080);
    Play();
    DrawFrame();
    EXPECT_FALSE(IsSky(Pixel(2400 - 150, 1080 - 150))) << "the jump button bottom-right";
    EXPECT_FALSE(IsSky(Pixel(130, 1080 - 190))) << "the left button bottom-left";
    Save("hud-phone");
}

}  // namespace
}  // namespace uiscreens

namespace uiscreens {
namespace {

class HudLayout : public LevelFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HudLayout, TheTopBarAndTheControlsNeitherOverlapNorLeaveTheScreen) {
    auto [w, h] = GetParam();
    Load(true, w, h);
    ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0);
    std::vector<std::string> top{"GUI/TopBar/Lives", "GUI/TopBar/Coins", "GUI/TopBar/Bullets", "GUI/TopBar/Points",
                                 "GUI/TopBar/Timer", "GUI/PauseButton"};
    std::vector<std::string> controls{"GUI/Controls/Left", "GUI/Controls/Down", "GUI/Controls/Right",
                                      "GUI/Controls/Fire", "GUI/Controls/Strike", "GUI/Controls/Jump"};
    auto rect = [&](const std::string& p) { return Find(p)->GetComponent<engine::RectTransform>()->ScreenRect(); };
    for (const auto* group : {&top, &controls})
        for (size_t i = 0; i < group->size(); ++i) {
            engine::Rect a = rect((*group)[i]);
            EXPECT_GE(a.x, 0) << (*group)[i];
            EXPECT_GE(a.y, 0) << (*group)[i];
            EXPECT_LE(a.x + a.width, w) << (*group)[i];
            EXPECT_LE(a.y + a.height, h) << (*group)[i];
            for (size_t j = i + 1; j < group->size(); ++j) {
                engine::Rect b = rect((*group)[j]);
                bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << (*group)[i] << " overlaps " << (*group)[j] << " at " << w << "x" << h;
            }
        }
    float scale = h / 720.0f;
    for (const std::string& c : controls) EXPECT_GE(rect(c).width, 96 * scale) << c << ": thumb-sized";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080},
                                           std::pair{1920, 1080}));

}  // namespace
}  // namespace uiscreens
