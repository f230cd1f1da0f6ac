// Each in-level screen drawn offscreen over World 1-1: its panel covers the middle of the view, the HUD
// leaves it to the world. Set SKIPJACK_SCREENSHOT_DIR to keep the pictures (docs/screenshots/ui-*.png).
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/menu/LoadingSreen.h"

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>

namespace uiscreens {
namespace {

// Measures what a screen puts into the picture by drawing offscreen with it, hiding it, drawing
// again and comparing the pixels inside an area. Each test loads with a renderer, brings the level
// to the wanted moment, draws a frame, saves it and then asks for the contribution. The last
// picture drawn is shared state: Contribution compares against it and leaves one without the
// screen behind, so another DrawFrame has to come before the next measurement. The layout tests at
// the end need no pixels and compare the screen rectangles of the HUD's parts at several sizes.
class ScreensScreenshot : public LevelFixture {
protected:
    /// Mean difference per channel (0..255) inside `area` between the last frame and one drawn with
    /// `screen` hidden: what the screen itself put there.
    float Contribution(const std::string& screen, const std::string& area) {
        // Taken before anything is hidden. The area may be a part of the screen, a child of it or
        // something else that the screen might cover.
        engine::Rect r = Find(area)->GetComponent<engine::RectTransform>()->ScreenRect();
        std::vector<uint32_t> with = renderer->ReadPixels();
        Find(screen)->SetActive(false);
        DrawFrame();
        std::vector<uint32_t> without = renderer->ReadPixels();
        // Showing the screen again can start its own sequence over, as the game-over screen does,
        // so the order of measurements in a test matters.
        Find(screen)->SetActive(true);
        int w = int(renderer->ScreenSize().x), h = int(renderer->ScreenSize().y);
        double sum = 0;
        long n = 0;
        // The rectangle is cut to the picture, so a part hanging over the edge neither reads
        // outside the buffers nor weighs in the mean.
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.width)); ++x, ++n) {
                uint32_t a = with[size_t(y) * size_t(w) + size_t(x)], b = without[size_t(y) * size_t(w) + size_t(x)];
                // Three of the pixel's four bytes are compared and the top one is left out. A
                // pixel whose channels differ by 30, 0 and 6 adds 36, which over three channels is
                // a mean of 12.
                for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
            }
        // An area with no pixel on the screen gives 0, the same as a screen that drew nothing, and
        // avoids dividing by zero.
        return n ? float(sum / (3.0 * double(n))) : 0;
    }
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

// A screen "drew" when hiding it changes its area of the picture by a clear margin (mean channel
// difference); the world under it moves by a frame at most between the two pictures.
constexpr float ScreensDrawn = 12;

TEST_F(ScreensScreenshot, TheStartScreenCoversTheLevel) {
    Load(true);
    // About 70 frames with the drawn one, short of the 90 at which the start screen begins to play
    // out.
    Frames(69);
    DrawFrame();
    ASSERT_TRUE(Visible("Startmenu"));
    Save("start");
    EXPECT_GT(Contribution("Startmenu", "Startmenu"), ScreensDrawn) << "the shade covers the whole screen";
}

TEST_F(ScreensScreenshot, TheHudDrawsItsCountersAndOnADesktopNoTouchControls) {
    Load(true);
    Play();
    // Makes the keyboard the device in use, which takes the touch controls out of sight.
    Frame([&] { input.SetKey(engine::Key::D, true); });
    Frames(20);
    DrawFrame();
    Save("hud");
    for (const char* area : {"GUI/TopBar/Lives", "GUI/TopBar/Health", "GUI/TopBar/Points", "GUI/TopBar/Timer",
                             "GUI/PauseButton"}) {
        DrawFrame();
        EXPECT_GT(Contribution("GUI", area), ScreensDrawn) << area;
    }
    for (const char* area : {"GUI/Controls/Left", "GUI/Controls/Jump"}) {
        DrawFrame();
        // Not compared with exactly 0, because the world behind may move by a frame between the
        // two pictures.
        EXPECT_LT(Contribution("GUI", area), 1) << area << " out of sight while the keys steer";
    }
    // Any pointer press brings the controls back, so the tap on Jump must show Left as well.
    Tap("GUI/Controls/Jump");
    for (const char* area : {"GUI/Controls/Left", "GUI/Controls/Jump"}) {
        DrawFrame();
        EXPECT_GT(Contribution("GUI", area), ScreensDrawn) << area << " back at a touch";
    }
}

TEST_F(ScreensScreenshot, ThePauseScreen) {
    Load(true);
    Play();
    menu->Pause();
    DrawFrame();
    EXPECT_TRUE(Visible("GamePause"));
    Save("pause");
    EXPECT_GT(Contribution("GamePause", "GamePause/Panel"), ScreensDrawn);
}

TEST_F(ScreensScreenshot, TheGameOverScreenWithItsButtons) {
    Load(true);
    Play();
    Level().KillPlayer();
    ASSERT_GT(StepUntil([&] { return Visible("Gameover/Panel/Buttons/Continue"); }, 300), 0);
    DrawFrame();
    Save("gameover");
    // Measured before the whole screen is: hiding and showing only the buttons leaves the count
    // alone, while doing so to Gameover restarts it and takes the buttons away.
    EXPECT_GT(Contribution("Gameover/Panel/Buttons", "Gameover/Panel/Buttons/Continue"), ScreensDrawn);
    DrawFrame();
    EXPECT_GT(Contribution("Gameover", "Gameover/Panel"), ScreensDrawn) << "(showing it again starts its count anew)";
}

TEST_F(ScreensScreenshot, TheGameOverScreenWithoutLivesOffersTheStartOver) {
    Load(true);
    settings->SetInt("Lives", 1);
    Play();
    Level().KillPlayer();
    ASSERT_GT(StepUntil([&] { return Visible("Gameover/Panel/StartOver"); }, 300), 0);
    DrawFrame();
    Save("gameover-nolives");
    EXPECT_GT(Contribution("Gameover/Panel/StartOver", "Gameover/Panel/StartOver/StartOver"), ScreensDrawn);
}

TEST_F(ScreensScreenshot, TheLevelCompleteScreenDuringAndAfterItsTally) {
    Load(true);
    Play();
    Frames(120);
    Game().GameFinish();
    ASSERT_GT(StepUntil([&] { return Visible("GameFinish"); }, 300), 0);
    // The tally takes one second a frame, so the level must have more than about 40 seconds left
    // here for the counting picture to exist.
    Frames(40);
    DrawFrame();
    ASSERT_FALSE(Visible("GameFinish/Panel/Buttons")) << "still counting";
    Save("finish-tally");
    ASSERT_GT(StepUntil([&] { return Visible("GameFinish/Panel/Buttons"); }, 600), 0);
    DrawFrame();
    Save("finish");
    EXPECT_GT(Contribution("GameFinish", "GameFinish/Panel"), ScreensDrawn);
    DrawFrame();
    EXPECT_GT(Contribution("GameFinish/Panel/Buttons", "GameFinish/Panel/Buttons/Next"), ScreensDrawn);
}

TEST_F(ScreensScreenshot, TheRatePopupAfterTheTallyOnAnEvenLevel) {
    Load(true, 1280, 720, "World 1-2");
    Play();
    Game().GameFinish();
    ASSERT_GT(StepUntil([&] { return Visible("RateUsPopup"); }, 600), 0);
    DrawFrame();
    Save("rate");
    EXPECT_GT(Contribution("RateUsPopup", "RateUsPopup/Card"), ScreensDrawn);
}

TEST_F(ScreensScreenshot, TheQuitPopup) {
    Load(true);
    Play();
    Find("GameQuitPopup")->SetActive(true);
    DrawFrame();
    Save("quit");
    EXPECT_GT(Contribution("GameQuitPopup", "GameQuitPopup/Panel"), ScreensDrawn);
}

TEST_F(ScreensScreenshot, TheLoadingOverlay) {
    Load(true);
    Play();
    // Shows the overlay without asking for a scene, so the level stays loaded and the picture can
    // be taken at leisure.
    game::LoadingSreen::Show();
    Frames(19);
    DrawFrame();
    Save("loading");
    EXPECT_GT(Contribution("LoadingScreen", "LoadingScreen"), ScreensDrawn);
}

// Score texts live on a layer under the interface: the HUD's panels and the loading card cover them, and
// over the open world they are drawn large, outlined and apart.
TEST_F(ScreensScreenshot, FloatingTextsLieUnderTheInterfaceAndApart) {
    Load(true);
    Play();
    // ShowFloatingText takes a place in the world, so the centre of an interface element is turned
    // back through the camera into the world point drawn behind it.
    auto worldAt = [&](const std::string& area) {
        engine::Vector2 s = Find(area)->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::Vector3 w = engine::Camera::Main(rt->ActiveScene())->ScreenToWorldPoint({s.x, s.y, 0});
        return engine::Vector2(w.x, w.y);
    };
    rt->clock.timeScale = 0;  // the texts hold still between the pictures
    Game().ShowFloatingText("+100", worldAt("GUI/TopBar/Points"), {1, 0.92f, 0.02f, 1});
    // Three texts at one and the same point, which the layer has to spread out by itself.
    for (int i = 0; i < 3; ++i) Game().ShowFloatingText("+100", {8, 4}, {1, 0.92f, 0.02f, 1});
    DrawFrame();
    Save("floating");
    // The panel is nine-tenths opaque: a text under it shows faintly, one over it would change it by tens.
    EXPECT_LT(Contribution("FloatingTexts", "GUI/TopBar/Points/Value"), 4) << "the score panel stays on top";
    DrawFrame();
    // The mean runs over the whole layer, of which four short texts cover very little, so even 0.2
    // means they were drawn.
    EXPECT_GT(Contribution("FloatingTexts", "FloatingTexts"), 0.2f) << "drawn where nothing covers them";
    std::vector<float> lines;
    for (engine::Transform* t : Find("FloatingTexts")->GetTransform().Children())
        lines.push_back(t->Owner().GetComponent<engine::RectTransform>()->ScreenRect().Center().y);
    // One text behind the score panel and three in the open; the indexes below rely on there being
    // four.
    ASSERT_EQ(lines.size(), 4u);
    // The first child is the text behind the panel. Sorting from the second on leaves it out, so
    // only the three that shared a point are compared, from lowest to highest.
    std::sort(lines.begin() + 1, lines.end());
    EXPECT_GT(lines[2] - lines[1], 30) << "the three at one point are apart";
    EXPECT_GT(lines[3] - lines[2], 30);

    game::LoadingSreen::Show();
    Frames(2);
    DrawFrame();
    EXPECT_LT(Contribution("FloatingTexts", "LoadingScreen"), 0.01f) << "never over the loading card";
}

TEST_F(ScreensScreenshot, ATallPhoneKeepsTheControlsInTheCorners) {
    // Set before Load, so the controls are in sight from the start without a touch.
    input.touchScreen = true;
    Load(true, 2400, 1080);
    Play();
    DrawFrame();
    Save("hud-phone");
    for (const char* area : {"GUI/Controls/Left", "GUI/Controls/Jump"}) {
        DrawFrame();
        EXPECT_GT(Contribution("GUI", area), ScreensDrawn) << area;
    }
}

TEST_F(ScreensScreenshot, TheStartScreenPlaysOutRevealingTheLevel) {
    Load(true);
    ASSERT_GT(StepUntil([&] { return Find("Startmenu")->GetComponent<engine::Animator>()->IsTriggerSet("play"); }, 200), 0);
    // Falls between the trigger and the hand-over 30 frames after it, while the panel is part of
    // the way through shrinking.
    Frames(20);
    DrawFrame();
    ASSERT_TRUE(Visible("Startmenu"));
    EXPECT_LT(Find("Startmenu/Panel")->GetTransform().LocalScale().x, 1) << "the panel shrinks away";
    Save("start-playout");
}

}  // namespace
}  // namespace uiscreens

namespace uiscreens {
namespace {

// Runs the same layout check once for each screen size in the list below, given as width and
// height.
class HudLayout : public LevelFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HudLayout, TheTopBarAndTheControlsNeitherOverlapNorLeaveTheScreen) {
    auto [w, h] = GetParam();
    Load(true, w, h);
    ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0);
    std::vector<std::string> top{"GUI/TopBar/Lives", "GUI/TopBar/Health", "GUI/TopBar/Coins", "GUI/TopBar/Bullets", "GUI/TopBar/Points",
                                 "GUI/TopBar/Timer", "GUI/PauseButton"};
    // Strike is listed although the first character doesn't show it: its place must be free for
    // those who do.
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
                // Two rectangles are apart when a gap divides them on either axis. Shared edges
                // count as apart: one from 0 to 96 and one from 96 to 192 pass.
                bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << (*group)[i] << " overlaps " << (*group)[j] << " at " << w << "x" << h;
            }
        }
    // The least width grows with the height, measured against 720: 96 pixels there, 102.4 at 768
    // and 144 at 1080.
    float scale = h / 720.0f;
    for (const std::string& c : controls) EXPECT_GE(rect(c).width, 96 * scale) << c << ": thumb-sized";
}

// Covers the shapes 16:9, 4:3 and 20:9; 1920x1080 repeats the first shape at one and a half times
// the size, so scaling is tested apart from shape.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080},
                                           std::pair{1920, 1080}));

}  // namespace
}  // namespace uiscreens
