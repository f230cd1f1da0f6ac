// The splash: "0%" while it waits, then the load's progress (ready at 0.9 shows full) until the loaded
// scene replaces it.
#include "tests/game/menu/MenuPagesFixture.h"

#include "engine/ui/Slider.h"
#include "game/menu/FlashScene.h"
#include "tests/Succeeded.h"

namespace menupages {
namespace {

TEST(SplashProgress, TheLoadsProgressShownAsAWholePercentage) {
    struct Case { float load; float shown; const char* text; };
    for (Case c : {Case{0, 0, "0%"}, {0.45f, 0.5f, "50%"}, {0.5f, 0.5f / 0.9f, "55%"}, {0.9f, 1, "100%"},
                   {1, 1, "100%"}, {-0.2f, 0, "0%"}}) {
        float shown = game::FlashScene::ShownProgress(c.load);
        EXPECT_FLOAT_EQ(shown, c.shown) << c.load;
        EXPECT_EQ(game::FlashScene::PercentText(shown), c.text) << c.load;
    }
}

class Splash : public MenuPagesFixture {};

TEST_F(Splash, WaitsItsDelayThenLoadsTheNextSceneWithItsBarAndPercentage) {
    Load({});
    auto document = rt->content.ReadJson("scenes/Splash.json");
    ASSERT_TRUE(document) << document.Error();
    ASSERT_TRUE(Succeeded(rt->LoadSceneFromDocument(document.Value(), "scenes/Splash.json", "Splash", 0)));
    auto* splash = rt->ActiveScene().Find("Interface")->GetComponent<game::FlashScene>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->sceneLoad, "MainMenu");
    EXPECT_FLOAT_EQ(splash->delay, 2);
    splash->sceneLoad = "World 1-1";  // a scene this checkout surely has
    auto* label = rt->ActiveScene().Find("Interface/Percent")->GetComponent<engine::Text>();
    auto* bar = rt->ActiveScene().Find("Interface/Bar")->GetComponent<engine::Slider>();
    // What each drawn frame of the splash shows (the load replaces the scene at the end of a frame).
    std::vector<std::string> texts;
    rt->onRender = [&] {
        if (rt->ActiveScene().Name() != "Splash") return;
        if (texts.empty() || texts.back() != label->text) texts.push_back(label->text);
        EXPECT_FLOAT_EQ(bar->value, game::FlashScene::ShownProgress(label->text == "0%" ? 0 : 0.5f));
    };
    int frames = 0;
    while (frames < 300 && rt->ActiveScene().Name() == "Splash") {
        Frame([] {}, true);
        ++frames;
    }
    rt->onRender = nullptr;
    EXPECT_EQ(rt->ActiveScene().Name(), "World 1-1");
    EXPECT_NEAR(frames, 120, 3) << "two seconds of splash, then the load's frames";
    EXPECT_EQ(texts, (std::vector<std::string>{"0%", "55%"}));
}

}  // namespace
}  // namespace menupages
