/*
 * Replays recorded input against a freshly loaded level and sums up what happened. The session is
 * seeded from the recording, then each recorded frame is fed to the input and followed by one
 * undrawn step. After the step the game's state is compared with that of the frame before, which
 * yields deaths, pieces of path and the finish.
 */
#include "game/authoring/LevelRun.h"

#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "game/authoring/LevelSession.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/player/Player.h"

namespace game {
namespace {

const char* GameStateText(GameState state) {
    switch (state) {
    case GameState::Menu: return "Menu";
    case GameState::Playing: return "Playing";
    case GameState::Dead: return "Dead";
    case GameState::Finish: return "Finish";
    }
    return "?";
}

}  // namespace

engine::Result<LevelRunOutcome> RunLevelReplay(const std::string& contentRoot, const std::string& scene,
                                               const engine::ReplayPlayer& replay) {
    auto opened = LevelSession::Open(contentRoot, replay.Seed());
    if (!opened) return engine::Failure{opened.Error()};
    LevelSession& session = *opened.Value();
    engine::Runtime& rt = session.GetRuntime();
    if (auto loaded = rt.LoadSceneNow(scene); !loaded) return engine::Failure{loaded.Error()};

    LevelRunOutcome outcome;
    // Read before the first step, while the countdown has not yet run.
    if (LevelManager::Instance) outcome.timer = LevelManager::Instance->timer;
    // Starting from Menu makes a first frame in Playing count as an entry into play.
    GameState before = GameState::Menu;
    for (int f = 0; f < replay.FrameCount(); ++f) {
        // The order is fixed: the new input frame opens, the recorded input fills it, gamepad
        // input is carried over to keys, and only then does the game step and read it.
        session.Input().BeginFrame();
        replay.ApplyFrame(f, session.Input());
        session.Input().ApplyGamepadToKeys();
        rt.Step(false);
        GameManager* gm = GameManager::Instance;
        if (!gm) continue;
        GameState state = gm->State();
        // Counts the change into Dead, not the frames spent there: Playing, Dead, Dead, Playing is
        // one death and two pieces of path.
        if (state == GameState::Dead && before != GameState::Dead) ++outcome.deaths;
        if (state == GameState::Playing && gm->Player) {
            // The empty check covers a player that appears only after play began; without it
            // back() would be called on an empty path.
            if (before != GameState::Playing || outcome.path.empty()) outcome.path.emplace_back();
            outcome.path.back().push_back(gm->Player->GetTransform().Position().XY());
        }
        before = state;
        if (state == GameState::Finish) {
            outcome.finished = true;
            outcome.finishFrame = f;
            break;
        }
    }
    // Done after the loop so that a run whose input ends before the finish is reported too.
    if (GameManager* gm = GameManager::Instance) {
        outcome.lastState = GameStateText(gm->State());
        if (gm->Player) outcome.lastPosition = gm->Player->GetTransform().Position().XY();
    }
    if (LevelManager::Instance) outcome.timeLeft = LevelManager::Instance->currentTimer;
    return outcome;
}

}  // namespace game
