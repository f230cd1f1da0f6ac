// The caves' lava as shipped in World 2-1 and 2-3: a player who falls into a pit dies, and the fireballs
// that live in the lava are left alone by it. The thrower's stones in World 2-5 draw behind the rock.
#include "engine/core/Log.h"
#include "engine/render/RepeatingTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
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

TEST_F(CaveHazards, AThrownStoneThatMissesSinksBehindTheFloorInsteadOfBeingDrawnOverIt) {
    Load("World 2-5");
    // Stones fly on in a straight line, so every one the player dodges goes into the floor.
    auto stoneTemplate = rt.content.LoadTemplate("templates/BossStone");
    ASSERT_TRUE(stoneTemplate) << stoneTemplate.Error();
    engine::SceneObject* stone = rt.ActiveScene().Spawn(*stoneTemplate, {40, 2, 0});
    ASSERT_NE(stone, nullptr);
    auto* sprite = stone->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    auto key = [](engine::RenderComponent& r) { return std::make_pair(r.SortingLayerIndex(), r.sortingOrder); };
    auto tiles = rt.ActiveScene().FindObjectsOfType<engine::TilemapRenderer>();
    ASSERT_FALSE(tiles.empty());
    for (auto* layer : tiles) EXPECT_LT(key(*sprite), key(*layer)) << layer->GameObject().Path();
    // and stays in sight over the cave's parallax
    auto strips = rt.ActiveScene().FindObjectsOfType<engine::RepeatingTexture>();
    ASSERT_FALSE(strips.empty());
    for (auto* strip : strips) EXPECT_GT(key(*sprite), key(*strip)) << strip->GameObject().Path();
}

}  // namespace
