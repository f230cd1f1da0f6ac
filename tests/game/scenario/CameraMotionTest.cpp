// The level camera in motion, on the shipped levels played by their recorded runs: while the player runs
// right at full speed the view never steps back, and it never outruns the player by more than the
// look-ahead's catch-up.
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/player/CameraFollow.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

const std::string CameraReplays = SKIPJACK_FIXTURES "/../replays/";

class CameraMotion : public ::testing::TestWithParam<const char*> {};

TEST_P(CameraMotion, RunningRightNeverStepsTheViewBackNorPastThePlayer) {
    auto replay = engine::ReplayPlayer::Load(CameraReplays + GetParam());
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
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow(replay->Scene())));

    game::CameraFollow* camera = nullptr;
    game::Player* player = nullptr;
    float lastCameraX = 0, lastPlayerX = 0, lastCameraY = 0;
    int runningFrames = -1, checked = 0;  // -1: no frame followed yet
    float largestJudder = 0, largestYStep = 0;
    for (int f = 0; f < replay->FrameCount(); ++f) {
        input.BeginFrame();
        replay->ApplyFrame(f, input);
        input.ApplyGamepadToKeys();
        rt.Step();
        if (!camera) camera = rt.ActiveScene().FindObjectOfType<game::CameraFollow>();
        if (!player && game::GameManager::Instance) player = game::GameManager::Instance->Player;
        if (!camera || !player || !camera->isFollowing) {
            runningFrames = -1;
            continue;
        }
        float cameraX = camera->GetTransform().Position().x, cameraY = camera->GetTransform().Position().y;
        float playerX = player->GetTransform().Position().x;
        float dt = rt.clock.deltaTime;
        float playerStep = playerX - lastPlayerX, cameraStep = cameraX - lastCameraX;
        bool fullSpeedRight = player->input.x > 0 && std::fabs(playerStep - player->moveSpeed * dt) < 1e-3f;
        bool firstFrame = runningFrames < 0;
        runningFrames = fullSpeedRight && !firstFrame ? runningFrames + 1 : 0;
        // A few frames in, once the focus area's edge has been reached and pushed.
        if (runningFrames > 10) {
            SCOPED_TRACE(testing::Message() << "frame " << f << ", player x " << playerX << ", camera x " << cameraX);
            float catchUp = camera->lookAheadDstX * dt / camera->lookSmoothTimeX;
            EXPECT_GE(cameraStep, -1e-4f);
            EXPECT_LE(cameraStep, playerStep + catchUp + 1e-4f);
            largestJudder = std::max(largestJudder, std::fabs(cameraStep - playerStep));
            ++checked;
        }
        if (!firstFrame) largestYStep = std::max(largestYStep, std::fabs(cameraY - lastCameraY));
        lastCameraX = cameraX, lastPlayerX = playerX, lastCameraY = cameraY;
    }
    EXPECT_GT(checked, 300) << "the run holds right at full speed for a good part of the level";
    // Smoothed height: no frame snaps the view up or down (a spring's launch, the fastest rise, moves it
    // about a quarter of a unit, 12 pixels at 720 lines).
    EXPECT_LT(largestYStep, 0.5f);
    RecordProperty("largestJudder", std::to_string(largestJudder));
    game::GlobalValue::ResetRunState();
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraMotion, ::testing::Values("world1-1.replay", "world1-2.replay", "world1-3.replay",
                                                               "world1-4.replay", "world1-5.replay", "world2-1.replay",
                                                               "world2-2.replay", "world2-3.replay", "world2-4.replay",
                                                               "world2-5.replay"));

}  // namespace
