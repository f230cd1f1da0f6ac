// The caves' lava as shipped in World 2-1 and 2-3: a player who falls into a pit dies, and the fireballs
// that live in the lava are left alone by it.
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/enemies/special/FireBallAI.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

class CaveHazards : public ::testing::Test {
protected:
    void Load(const char* scene) {
        rt.settings = settings.get();
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        game::RegisterGame(rt);
        game::GlobalValue::ResetRunState();
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow(scene)));
        rt.Run(240);  // past the loading card
        ASSERT_NE(game::GameManager::Instance, nullptr);
        ASSERT_NE(game::GameManager::Instance->Player, nullptr);
        ASSERT_EQ(game::GameManager::Instance->State(), game::GameState::Playing);
    }
    void TearDown() override {
        game::GlobalValue::ResetRunState();
    }
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
};

TEST_F(CaveHazards, APlayerWhoFallsIntoLavaDies) {
    Load("World 2-1");
    // The first pit: columns 14 and 15, its lava two rows deep on rock (world y 1 to 3).
    game::GameManager::Instance->Player->GetTransform().SetPosition({15.0f, 4.5f, 0});
    engine::LogCapture log;
    for (int f = 0; f < 90 && game::GameManager::Instance->State() == game::GameState::Playing; ++f) rt.Step();
    EXPECT_EQ(game::GameManager::Instance->State(), game::GameState::Dead);
    EXPECT_LT(game::GameManager::Instance->Player->GetTransform().Position().y, 3.2f) << "it fell in first";
}

TEST_F(CaveHazards, TheLavaSparesTheFireballsThatLeapOutOfIt) {
    Load("World 2-3");
    auto fireballs = rt.ActiveScene().FindObjectsOfType<game::FireBallAI>();
    ASSERT_FALSE(fireballs.empty());
    rt.Run(300);  // several leaps in and out
    EXPECT_EQ(rt.ActiveScene().FindObjectsOfType<game::FireBallAI>().size(), fireballs.size());
}

}  // namespace
