// Finishing the boss level of a world opens the next world, once: only when that world is the furthest
// reached, so that playing an earlier boss level again neither skips a world nor takes one back.
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

// A boss level with the furthest world stored before it is finished and the one expected after.
struct BossLevel {
    const char* scene;
    int world;
    int reachedBefore;
    int reachedAfter;
};
class WorldUnlock : public ::testing::TestWithParam<BossLevel> {};

TEST_P(WorldUnlock, FinishingTheBossLevelOpensTheNextWorldOnce) {
    const BossLevel& p = GetParam();
    auto settings = engine::StoredSettings::InMemory();
    settings->SetInt(game::GlobalValue::WorldReached, p.reachedBefore);
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    game::GlobalValue::ResetRunState();
    // The scene is loaded directly, without a menu to choose it, so the test sets the world and
    // level being played, after the reset and before the load.
    game::GlobalValue::worldPlaying = p.world;
    game::GlobalValue::levelPlaying = 5;
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow(p.scene)));
    rt.Run(10);
    ASSERT_NE(game::LevelManager::Instance, nullptr);
    EXPECT_TRUE(game::LevelManager::Instance->isLastLevelOfWorld) << "the boss level closes its world";
    ASSERT_NE(game::GameManager::Instance, nullptr);
    // Ends the level by a direct call, so the unlock is tested without playing through the boss
    // fight.
    game::GameManager::Instance->GameFinish();
    rt.Run(10);
    EXPECT_EQ(game::GameManager::Instance->State(), game::GameState::Finish);
    EXPECT_EQ(settings->GetInt(game::GlobalValue::WorldReached, 1), p.reachedAfter);
    // The fallback is 1, so a counter that was never written passes just as a stored 1 does; only
    // a raised counter fails.
    EXPECT_EQ(settings->GetInt(game::GlobalValue::WorldKey(p.world), 1), 1) << "a world's level counter stays";
    game::GlobalValue::ResetRunState();
}

// The first three rows finish the furthest world and open the next. The last two must change
// nothing: World 1-5 with 3 reached stays at 3, and World 3-5 with 1 reached stays at 1.
INSTANTIATE_TEST_SUITE_P(Worlds, WorldUnlock,
                         ::testing::Values(BossLevel{"World 1-5", 1, 1, 2}, BossLevel{"World 2-5", 2, 2, 3},
                                           BossLevel{"World 3-5", 3, 3, 4},
                                           BossLevel{"World 1-5", 1, 3, 3}, BossLevel{"World 3-5", 3, 1, 1}),
                         [](const auto& level) {
                             // Two worlds appear twice, so the world alone would give duplicate
                             // test names; adding the stored value yields World1From1 and
                             // World1From3.
                             return "World" + std::to_string(level.param.world) + "From" +
                                    std::to_string(level.param.reachedBefore);
                         });

}  // namespace
