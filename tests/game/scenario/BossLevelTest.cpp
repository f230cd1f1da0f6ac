// The first boss's level played through its recorded run: the trigger starts the fight, the gate shuts
// behind the player and stays shut, and the boss's death (not a flag) finishes the level.
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/bosses/BOSS_1.h"
#include "game/bosses/CloseGateBoss.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/enemies/HealthBarEnemy.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

// Plays a recorded run against the loaded scene in a runtime whose settings live only in memory,
// and watches the boss and the gate from outside after each step. Positions read before the first
// step serve as the reference, so they must be taken after the scene loads and before the replay
// loop. What shows only during the run is gathered in two variables inside the loop; the rest is
// read from the state the last frame leaves.
TEST(BossLevel, TheRunShutsTheGateBehindThePlayerAndTheBossesDeathFinishesWorld1) {
    auto replay = engine::ReplayPlayer::Load(SKIPJACK_FIXTURES "/../replays/world1-5.replay");
    ASSERT_TRUE(replay) << replay.Error();
    auto settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    rt.input = &input;
    rt.random.Seed(replay->Seed());
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    game::GlobalValue::ResetRunState();
    game::GlobalValue::worldPlaying = 1;
    game::GlobalValue::levelPlaying = 5;
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow(replay->Scene())));

    engine::Scene& scene = rt.ActiveScene();
    auto* boss = scene.FindObjectOfType<game::BOSS_1>();
    auto* closer = scene.FindObjectOfType<game::CloseGateBoss>();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(closer, nullptr);
    ASSERT_NE(closer->TheGate, nullptr);
    engine::Vector2 shut = closer->GetTransform().Position().XY();
    engine::Vector2 open = closer->TheGate->GetTransform().Position().XY();
    ASSERT_GT(open.y, shut.y + 3) << "the gate waits above the door";
    game::HealthBarEnemy* bar = boss->HealthBar;
    ASSERT_NE(bar, nullptr);

    float bossStart = boss->GetTransform().Position().x;
    bool movedBeforeTheGate = false;
    int shutFrame = -1;
    for (int f = 0; f < replay->FrameCount(); ++f) {
        input.BeginFrame();
        replay->ApplyFrame(f, input);
        input.ApplyGamepadToKeys();
        rt.Step();
        // Sampled after the step, so a boss that first moves in the very step that starts the
        // closing is not counted. Once the boss has left its starting x, IsClosing must go on
        // returning true, even with the gate down, or the flag is set.
        if (!closer->IsClosing() && boss->GetTransform().Position().x != bossStart) movedBeforeTheGate = true;
        if (shutFrame < 0 && closer->TheGate->GetTransform().Position().XY() == shut) shutFrame = f;
    }
    EXPECT_FALSE(movedBeforeTheGate) << "the boss waits for its trigger";
    EXPECT_GE(shutFrame, 0) << "the gate came down";
    // shutFrame only proves the gate stood there once; a gate that rose again would pass that
    // check and fail this one.
    EXPECT_EQ(closer->TheGate->GetTransform().Position().XY(), shut) << "and stayed down";
    EXPECT_TRUE(boss->IsDead());
    EXPECT_FALSE(bar->GameObject().ActiveSelf());
    ASSERT_NE(game::GameManager::Instance, nullptr);
    EXPECT_EQ(game::GameManager::Instance->State(), game::GameState::Finish);
    // The fallback 1 differs from the expected 2, so a run that stores nothing fails.
    EXPECT_EQ(settings->GetInt(game::GlobalValue::WorldReached, 1), 2) << "world 2 opens";
    game::GlobalValue::ResetRunState();
}

}  // namespace
