// A whole first session from a recorded run: the splash, the welcome panel, the menu by keys into World 1-1,
// the level played to its finish, home from the level-complete screen, and the level page again with
// level 2 open. The run is scripted below; SKIPJACK_RECORD_MENU_RUN=1 records it anew into tests/replays/
// (after a change to the menu or to World 1-1), otherwise the test plays the committed recording.
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/RegisterGame.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/menu/MainMenuHomeScene.h"
#include "tests/game/menu/FocusPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

const std::string MenuRunReplays = SKIPJACK_FIXTURES "/../replays/";
const char* RunFile = "menu-to-world1-1.replay";

class MenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        rt.settings = settings.get();
        rt.input = &input;
        rt.random.Seed(1);
        rt.dateTime.PinTo(*engine::LocalDateTime::Parse("2026-12-24T08:00:00"));
        game::RegisterGame(rt);
        game::GlobalValue::ResetRunState();
        game::MainMenuHomeScene::ResetRunState();
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow("Splash")));
    }
    void TearDown() override {
        engine::ReplayRecorder::Detach(input);
        game::GlobalValue::ResetRunState();
        game::MainMenuHomeScene::ResetRunState();
    }

    /// One frame with `events` applied first.
    void Frame(const std::function<void()>& events = {}) {
        input.BeginFrame();
        if (events) events();
        input.ApplyGamepadToKeys();
        rt.Step(false);
        if (recorder) recorder->EndFrame();
        ++frame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Key(engine::Key key) {
        Frame([&] { input.SetKey(key, true); });
        Frame([&] { input.SetKey(key, false); });
    }
    void Tap(const std::string& path) {
        engine::SceneObject* o = rt.ActiveScene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vector2 at = o->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        Frame([&] { input.PointerDown(0, at); });
        Frame([&] { input.PointerUp(0, at); });
    }
    /// The arrow keys to the button at `path`, then Enter.
    void Press(const std::string& path) {
        std::vector<engine::Key> keys;
        ASSERT_TRUE(menuhome::FocusPath(rt, rt.ActiveScene().Find(path), keys)) << path;
        for (engine::Key k : keys) Key(k);
        Key(engine::Key::Return);
    }
    bool In(const char* scene) const { return rt.ActiveScene().Name() == scene; }
    bool Visible(const std::string& path) const {
        engine::SceneObject* o = rt.ActiveScene().Find(path);
        return o && o->ActiveInHierarchy();
    }

    /// The session, played by keys in the menu and by the level's own recorded run in World 1-1.
    void Script() {
        ASSERT_TRUE(Until([&] { return In("MainMenu") && Visible("Menu/DailyReward"); }, 400))
            << "the splash loads the menu; now in " << rt.ActiveScene().Name() << " at frame " << frame;
        Frames(30);
        Key(engine::Key::DownArrow);  // shows the focus, on the panel's claim button
        Key(engine::Key::Escape);     // leaves the welcome panel for the start menu
        Frames(140);                  // the title and the play button move in
        Press("Menu/StartMenu/Play");  // the world page
        Frames(10);
        Press("Menu/WorldsChoose/Map/Strip/World1");  // its level page
        Frames(10);
        Press("Menu/LevelsChoose/World1/Levels/Level1");
        ASSERT_TRUE(Until([&] { return In("World 1-1"); }, 60));
        auto level = engine::ReplayPlayer::Load(MenuRunReplays + "world1-1.replay");
        ASSERT_TRUE(level) << level.Error();
        for (int f = 0; f < level->FrameCount(); ++f) Frame([&] { level->ApplyFrame(f, input); });
        ASSERT_TRUE(Until([&] { return Visible("Level/Interface/GameFinish/Panel/Buttons/Home"); }, 600));
        Frames(30);
        Tap("Level/Interface/GameFinish/Panel/Buttons/Home");
        ASSERT_TRUE(Until([&] { return In("MainMenu"); }, 120));
        Frames(150);
        Key(engine::Key::DownArrow);  // shows the focus
        Press("Menu/StartMenu/Play");
        Frames(10);
        Press("Menu/WorldsChoose/Map/Strip/World1");
        Frames(30);
    }

    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
    std::unique_ptr<engine::ReplayRecorder> recorder;
    int frame = 0;
};

TEST_F(MenuRun, FromTheSplashThroughTheMenuAndWorld1_1BackToTheMenuWithLevel2Open) {
    engine::LogCapture log;
    if (std::getenv("SKIPJACK_RECORD_MENU_RUN")) {
        recorder = std::make_unique<engine::ReplayRecorder>(1, "Splash");
        recorder->Attach(input);
        Script();
        ASSERT_TRUE(Succeeded(recorder->Save(MenuRunReplays + RunFile)));
    } else {
        auto run = engine::ReplayPlayer::Load(MenuRunReplays + RunFile);
        ASSERT_TRUE(run) << run.Error();
        EXPECT_EQ(run->Scene(), "Splash");
        for (int f = 0; f < run->FrameCount(); ++f) Frame([&] { run->ApplyFrame(f, input); });
    }
    EXPECT_EQ(log.Count("Game state: Playing -> Finish"), 1u) << "World 1-1 was finished";
    EXPECT_EQ(log.Count("Game state: Playing -> Dead"), 0u);
    ASSERT_TRUE(In("MainMenu"));
    EXPECT_FALSE(Visible("Menu/DailyReward")) << "the welcome shows once a run";
    ASSERT_TRUE(Visible("Menu/LevelsChoose/World1"));
    EXPECT_EQ(settings->GetInt("1", 1), 2);
    EXPECT_TRUE(Visible("Menu/LevelsChoose/World1/Levels/Level2/Number")) << "level 2 shows its number";
    EXPECT_FALSE(Visible("Menu/LevelsChoose/World1/Levels/Level2/Lock"));
    EXPECT_TRUE(Visible("Menu/LevelsChoose/World1/Levels/Level3/Lock"));
}

}  // namespace
