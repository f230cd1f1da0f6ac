// Reloading the running level after a save: what changed shows, the player keeps its place or its last
// checkpoint, and a file that does not load leaves the level running as it was.
#include "game/authoring/LevelHotReload.h"

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/authoring/LevelSession.h"
#include "game/common/GameState.h"
#include "game/core/CheckPoint.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/level/Coin.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelHotReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test edits a copy of the content, so the source files stay as they are.
        root = fs::temp_directory_path() / ("skipjack-reload-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::copy(SKIPJACK_SOURCE_CONTENT, root, fs::copy_options::recursive);
        auto opened = game::LevelSession::Open(root.string(), 1);
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        // The session is held by a unique_ptr, so it has to be moved out of the result.
        session = std::move(opened).Value();
        ASSERT_TRUE(Succeeded(Rt().LoadSceneNow("World 1-1")));
        // The level does not play straight after loading; up to 300 frames are allowed for it to
        // get there, and the assertion below catches a level that never does.
        for (int i = 0; i < 300 && !Playing(); ++i) Rt().Step(false);
        ASSERT_TRUE(Playing());
    }
    void TearDown() override {
        // The session goes first, because its runtime was opened on the folder that is deleted
        // next.
        session.reset();
        fs::remove_all(root);
    }
    engine::Runtime& Rt() { return session->GetRuntime(); }
    static bool Playing() {
        return game::GameManager::Instance && game::GameManager::Instance->State() == game::GameState::Playing;
    }
    // Looked up anew at each call, since a reload replaces the scene; a reference kept from before
    // would still mean the old player.
    static game::Player& ThePlayer() { return *game::GameManager::Instance->Player; }
    /// Puts the player past the second checkpoint and lets the level notice it.
    void WalkPastTheSecondCheckpoint() {
        const auto& points = game::LevelManager::Instance->CheckPoints();
        // Checkpoints count from 0, so index 1 is the second. The player is set 3 units beyond it,
        // far enough that staying in place and restarting at the checkpoint can be told apart
        // later.
        engine::Vector3 at = points[1]->GetTransform().Position();
        ThePlayer().GetTransform().SetPosition({at.x + 3, at.y + 0.5f, 0});
        Rt().Run(30);
        ASSERT_EQ(game::LevelManager::Instance->CurrentCheckpointIndex(), 1);
        // Set only after the checkpoint was noticed, so these 7 coins are not in the counters it
        // saved: a reload that keeps the player's place keeps them, a restart at the checkpoint
        // loses them.
        game::GameManager::Instance->Coin = 7;
    }
    json Read(const std::string& relative) {
        std::ifstream in(root / relative);
        return json::parse(in);
    }
    // The stream closes at the end of the statement, so the reload that follows finds the whole
    // text on disk.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    fs::path root;
    std::unique_ptr<game::LevelSession> session;
    game::LevelHotReload reload;
};

TEST_F(LevelHotReloadTest, AnEditedTemplateShowsAndThePlayerStaysWhereItWas) {
    WalkPastTheSecondCheckpoint();
    engine::Vector3 before = ThePlayer().GetTransform().Position();
    // Only the address is kept, for comparison; the old scene is not read through it after the
    // reload.
    const engine::Scene* old = &Rt().ActiveScene();

    json coin = Read("templates/Coin.json");
    for (json& c : coin["components"])
        if (c["type"] == "Coin") c["coinToAdd"] = 5;
    Write("templates/Coin.json", coin.dump(1));
    reload.OnContentSaved(Rt(), {"templates/Coin.json"});

    EXPECT_EQ(reload.Status(), "");
    EXPECT_NE(&Rt().ActiveScene(), old);
    ASSERT_TRUE(Playing());
    auto coins = Rt().ActiveScene().FindObjectsOfType<game::Coin>();
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.front()->coinToAdd, 5);
    engine::Vector3 after = ThePlayer().GetTransform().Position();
    EXPECT_NEAR(after.x, before.x, 0.2f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
    EXPECT_EQ(game::GameManager::Instance->Coin, 7);
    // The new level manager gets a few frames before its index is read; it has to arrive at the
    // second checkpoint again.
    Rt().Run(3);
    EXPECT_EQ(game::LevelManager::Instance->CurrentCheckpointIndex(), 1);
}

TEST_F(LevelHotReloadTest, AMovedCheckpointRestartsTheLevelAtTheCheckpointLastPassed) {
    WalkPastTheSecondCheckpoint();
    // Taken before the save, as the reload replaces the checkpoints along with the scene.
    float second = game::LevelManager::Instance->CheckPoints()[1]->GetTransform().Position().x;
    json map = Read("levels/world1-1.tmj");
    for (json& layer : map["layers"])
        if (layer["type"] == "objectgroup")
            for (json& o : layer["objects"])
                if (o["name"] == "CheckPoint 3") o["x"] = o["x"].get<double>() + 16;
    Write("levels/world1-1.tmj", map.dump());
    reload.OnContentSaved(Rt(), {"levels/world1-1.tmj"});

    EXPECT_EQ(reload.Status(), "");
    ASSERT_TRUE(Playing());
    // The player stood 3 units past this checkpoint, so the tolerance of 0.2 accepts only a
    // restart at it, not a kept position.
    EXPECT_NEAR(ThePlayer().GetTransform().Position().x, second, 0.2f);
    // The counters as the checkpoint saved them (the coins picked since are gone again).
    EXPECT_EQ(game::GameManager::Instance->Coin, game::GameManager::Instance->saveCoinCheckPoint);
}

TEST_F(LevelHotReloadTest, ABrokenFileLeavesTheRunningLevelAndShowsTheError) {
    WalkPastTheSecondCheckpoint();
    engine::Vector3 before = ThePlayer().GetTransform().Position();
    const engine::Scene* old = &Rt().ActiveScene();
    // Kept for the repair at the end of the test, since the file is overwritten next.
    std::string good = Read("templates/Coin.json").dump(1);
    engine::LogCapture log;
    // The JSON breaks off inside an array, so parsing it fails.
    Write("templates/Coin.json", "{\"components\": [");
    reload.OnContentSaved(Rt(), {"templates/Coin.json"});

    EXPECT_EQ(&Rt().ActiveScene(), old);
    EXPECT_NE(reload.Status().find("templates/Coin.json"), std::string::npos) << reload.Status();
    EXPECT_TRUE(log.Contains("reload failed: ")) << ::testing::PrintToString(log.Lines());
    // Compared exactly: no frame has run since `before` was taken, so the failed reload itself
    // must not have moved the player.
    EXPECT_EQ(ThePlayer().GetTransform().Position().x, before.x);
    // The level plays on with the templates it had: a coin can still be made from them.
    EXPECT_TRUE(Rt().content.LoadTemplate("templates/Coin").Ok());
    Rt().Run(10);
    EXPECT_TRUE(Playing());

    // The null renderer draws nothing but counts its texts, which is enough to show that the error
    // is put on screen.
    engine::NullRenderer screen;
    reload.DrawStatus(screen);
    EXPECT_GT(screen.CurrentFrameStats().texts, 0);

    // A failed reload must not block the next one: saving a readable file clears the status and
    // builds a new scene.
    Write("templates/Coin.json", good);
    reload.OnContentSaved(Rt(), {"templates/Coin.json"});
    EXPECT_EQ(reload.Status(), "");
    EXPECT_NE(&Rt().ActiveScene(), old);
}

TEST_F(LevelHotReloadTest, OnlyTheLevelsOwnContentConcernsIt) {
    struct Case {
        const char* path;
        bool concerns;
    };
    // World 1-1 is running, so the map of World 1-2 does not count. Editor leftovers, the hidden
    // .swp file and the name ending in ~, are passed over, yet Coin.swing.json has to count:
    // finding ".sw" somewhere in a name is not enough to reject it.
    for (Case c : {Case{"levels/world1-1.tmj", true}, Case{"levels/world1-2.tmj", false},
                   Case{"templates/Walker.json", true}, Case{"tilesets/world1.tsj", true},
                   Case{"animations/player.json", true}, Case{"atlases/world1.png", true},
                   Case{"audio/music/world1.json", false}, Case{"templates/.Coin.json.swp", false},
                   Case{"templates/Coin.json~", false}, Case{"templates/Coin.swing.json", true}})
        EXPECT_EQ(game::LevelHotReload::Concerns(Rt(), c.path), c.concerns) << c.path;
}

}  // namespace
