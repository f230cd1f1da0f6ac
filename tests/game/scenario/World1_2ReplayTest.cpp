// World 1-2 has a recorded run that finishes it, and every object template of the levels copies into a
// running level without an error or a warning (a template only meets its loader when a level uses it).
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

const std::string Replays = SKIPJACK_FIXTURES "/../replays/";

TEST(World1_2, TheRecordedRunFinishesTheLevelAndStoresItsCounters) {
    std::string error;
    auto replay = engine::ReplayPlayer::Load(Replays + "world1-2.replay", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->Scene(), "World 1-2");

    auto settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    rt.input = &input;
    rt.random.Seed(replay->Seed());
    ASSERT_TRUE(rt.content.LoadProject(error)) << error;
    game::RegisterGame(rt);
    game::GlobalValue::ResetRunState();
    // Come from the level map with World 1-1 already cleared.
    settings->SetInt("1", 2);
    game::GlobalValue::worldPlaying = 1;
    game::GlobalValue::levelPlaying = 2;
    ASSERT_TRUE(rt.LoadSceneNow(replay->Scene(), error)) << error;
    engine::LogCapture log;
    for (int f = 0; f < replay->FrameCount(); ++f) {
        input.BeginFrame();
        replay->ApplyFrame(f, input);
        input.ApplyGamepadToKeys();
        rt.Step();
    }
    auto* gm = game::GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->State(), game::GameState::Finish);
    EXPECT_EQ(log.Count("Game state: Playing -> Dead"), 0u) << "the recorded run never dies";
    EXPECT_EQ(settings->GetInt("1", 1), 3) << "world 1's level counter after its second level";
    EXPECT_GT(gm->Coin, 0) << "the run collects coins on its way";
    EXPECT_EQ(settings->GetInt("Coins", -1), gm->Coin);
    EXPECT_EQ(settings->GetInt("Points", -1), gm->Point);
    EXPECT_EQ(settings->GetInt("Bullets", -1), gm->Bullet);
    game::GlobalValue::ResetRunState();
    game::SetPrefs(nullptr);
}

TEST(LevelTemplates, EveryTemplateCopiesIntoARunningLevelCleanly) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    std::string error;
    ASSERT_TRUE(rt.content.LoadProject(error)) << error;
    game::RegisterGame(rt);
    ASSERT_TRUE(rt.LoadSceneNow("World 1-1", error)) << error;
    rt.Run(10);
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(std::string(SKIPJACK_SOURCE_CONTENT) + "/templates"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    // The level's own parts and the interface are made once per level, not copied into one.
    const std::vector<std::string> levelParts = {"LevelBase", "LevelInterface", "Player", "CameraFadeIn"};
    for (const std::string& name : names) {
        if (std::find(levelParts.begin(), levelParts.end(), name) != levelParts.end()) continue;
        engine::LogCapture log;
        const engine::Template* tmpl = rt.content.LoadTemplate("templates/" + name, error);
        ASSERT_NE(tmpl, nullptr) << error;
        auto* copy = engine::SceneLoader::Instantiate(rt.ActiveScene(), *tmpl, {20, 8, 0}, 0, nullptr, error);
        ASSERT_NE(copy, nullptr) << name << ": " << error;
        rt.Run(30);
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.rfind("error", 0), std::string::npos) << name << ": " << line;
            EXPECT_EQ(line.rfind("warning", 0), std::string::npos) << name << ": " << line;
        }
    }
    game::SetPrefs(nullptr);
}

}  // namespace
