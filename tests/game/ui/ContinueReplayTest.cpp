// A recorded run of World 1-1 that stands still after the last checkpoint until the countdown kills the
// player, taps Continue on the game-over screen, respawns at that checkpoint and walks to the flag.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/input/Replay.h"
#include "game/core/CheckPoint.h"
#include "game/player/Player.h"
#include "BuildPaths.h"

namespace uiscreens {
namespace {

class ContinueReplay : public LevelFixture {};

// Plays the recording frame by frame and notes where the run stood when it died and when it came
// back, by comparing the game state before and after each step.
TEST_F(ContinueReplay, OneDeathAContinueFromTheLastCheckpointAndTheFinish) {
    auto replay = engine::ReplayPlayer::Load(SKIPJACK_FIXTURES "/../replays/world1-1-continue.replay");
    ASSERT_TRUE(replay) << replay.Error();
    EXPECT_EQ(replay->Scene(), "World 1-1");
    engine::LogCapture log;
    Load();
    // Seeded after loading and before the first recorded frame, so that the random numbers during
    // play follow the recording; drawing any in between would shift them.
    rt->random.Seed(replay->Seed());
    int lastCheckpoint = -1, checkpointAtDeath = -1;
    float respawnX = 0;
    for (int f = 0; f < replay->FrameCount(); ++f) {
        game::GameState before = Game().State();
        input.BeginFrame();
        replay->ApplyFrame(f, input);
        input.ApplyGamepadToKeys();
        rt->Step(false);
        if (before != game::GameState::Dead && Game().State() == game::GameState::Dead)
            checkpointAtDeath = Level().CurrentCheckpointIndex();
        // Taken on the very frame play resumes, before the player walks on toward the flag.
        if (before == game::GameState::Dead && Game().State() == game::GameState::Playing)
            respawnX = Game().Player->GetTransform().Position().x;
        lastCheckpoint = Level().CurrentCheckpointIndex();
    }
    EXPECT_EQ(log.Count("Game state: Playing -> Dead"), 1u);
    EXPECT_EQ(log.Count("Game state: Dead -> Playing"), 1u) << "continued through the game-over screen";
    EXPECT_EQ(Game().State(), game::GameState::Finish);
    // The index counts from zero: with three checkpoints the last is 2.
    EXPECT_EQ(checkpointAtDeath, int(Level().CheckPoints().size()) - 1) << "died past the last checkpoint";
    // Fatal, because the value is used as an index next and starts at -1.
    ASSERT_GE(lastCheckpoint, 0);
    EXPECT_NEAR(respawnX, Level().CheckPoints()[size_t(lastCheckpoint)]->GetTransform().Position().x, 0.5f);
    // The fallback of -1 makes a count that was never stored fail.
    EXPECT_EQ(settings->GetInt("Lives", -1), 2) << "the life lost stays lost";
    EXPECT_TRUE(Visible("GameFinish"));
    EXPECT_EQ(rt->clock.timeScale, 1);
}

}  // namespace
}  // namespace uiscreens
