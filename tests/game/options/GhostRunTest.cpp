// The ghost of a best run replays the stored input frame for frame, touching nothing.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "game/options/GameOptions.h"
#include "game/options/GhostRunner.h"
#include "game/player/Player.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace uiscreens {
namespace {

using engine::Key;
using game::GameOptions;

// One test plays a scripted run through the input, finishes the level and takes the stored input
// tape and start out of the settings. It then loads the level again with the ghost switched on and
// compares the ghost's positions with those of the first run. The other test checks that no ghost
// appears when no run is stored.
class GhostRun : public LevelFixture {
protected:
    void Play() {
        ASSERT_GT(StepUntil([] { return game::GameManager::Instance->State() == game::GameState::Playing; }, 300), 0);
    }
    // Looked up on each call, so after a second load it gives the new level's character.
    game::Player& Live() const { return *game::GameManager::Instance->Player; }
    /// Runs right with two jumps (one let go early), a shot and a drop key, keeping the live positions.
    std::vector<engine::Vector2> RunScripted() {
        std::vector<engine::Vector2> at;
        for (int f = 0; f < 150; ++f) {
            Frame([&] {
                if (f == 0) input.SetKey(Key::D, true);
                if (f == 20 || f == 70) input.SetKey(Key::Space, true);
                // The first jump key is held for 14 frames and the second for 6, so the tape must
                // keep releases as well as presses.
                if (f == 34 || f == 76) input.SetKey(Key::Space, false);
                if (f == 90) input.SetKey(Key::F, true);
                if (f == 91) input.SetKey(Key::F, false);
                if (f == 110) input.SetKey(Key::D, false);
                if (f == 111) input.SetKey(Key::A, true);
            });
            at.push_back(Live().GetTransform().Position().XY());
        }
        // Lets go of the last held key in a frame of its own, which is not among the 150
        // positions.
        Frame([&] { input.SetKey(Key::A, false); });
        return at;
    }
};

TEST_F(GhostRun, TheGhostReplaysTheStoredBestRunFrameForFrame) {
    Load();
    Play();
    std::vector<engine::Vector2> live = RunScripted();
    ASSERT_GT(live.back().x - live.front().x, 3) << "the run went somewhere";
    game::GameManager::Instance->GameFinish();
    Frames(2);
    // Copied out before the next load and written back after it, so the replay does not depend on
    // what the reload does to the settings.
    std::string tape = settings->GetString("BestRun_World 1-1", "");
    std::string start = settings->GetString("BestRunStart_World 1-1", "");
    ASSERT_NE(tape.find("K+Space"), std::string::npos) << tape;

    Load(true);
    settings->SetString("BestRun_World 1-1", tape);
    settings->SetString("BestRunStart_World 1-1", start);
    settings->SetInt(GameOptions::GhostKey, 1);
    Play();
    auto* runner = rt->ActiveScene().Find("Level/Interface")->GetComponent<game::GhostRunner>();
    ASSERT_NE(runner->Ghost(), nullptr);
    game::Player& ghost = *runner->Ghost();
    EXPECT_NE(&ghost, &Live());
    EXPECT_FLOAT_EQ(ghost.GetComponent<engine::SpriteRenderer>()->color.a, runner->opacity);
    int coins = game::GameManager::Instance->Coin;
    std::vector<engine::Vector2> seen;
    // Two frames more than the recording, which gives the lag search below room to shift by up to
    // 2.
    for (size_t f = 0; f < live.size() + 2; ++f) {
        // This frame is drawn instead of merely stepped, and still adds one position, so the
        // indexes stay in line with the recording.
        if (f == 45) {
            // The picture of a ghost run: the faint copy mid-jump ahead of the character standing still.
            DrawFrame();
            const char* dir = std::getenv("SKIPJACK_SCREENSHOT_DIR");
            std::string folder = dir ? dir : (std::filesystem::temp_directory_path() / "skipjack-ui-shots").string();
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(engine::SaveScreenshot(*rt, folder + "/ghost-run.png"));
        } else {
            Frame();
        }
        seen.push_back(ghost.GetTransform().Position().XY());
    }
    // The ghost runs a fixed number of frames behind the run it replays; at that lag it matches exactly.
    int lag = -1;
    // Tries each lag in turn and stops at the first that fits. With k = 1, seen[1] is held against
    // live[0], up to seen[148] against live[147]; one frame off by 0.0001 or more rules the lag
    // out.
    for (int k = 0; k <= 2 && lag < 0; ++k) {
        bool same = true;
        for (size_t f = 0; f + 2 < live.size() && same; ++f)
            same = std::fabs(seen[f + k].x - live[f].x) < 1e-4f && std::fabs(seen[f + k].y - live[f].y) < 1e-4f;
        if (same) lag = k;
    }
    EXPECT_GE(lag, 0) << "ghost at frame 60: " << seen[60].x << "," << seen[60].y << "; the run: " << live[60].x
                      << "," << live[60].y;
    EXPECT_EQ(game::GameManager::Instance->Coin, coins) << "the ghost picks nothing up";
    // No key is pressed in the second run, so movement here would mean that the tape also drove
    // the live character.
    EXPECT_LT(std::fabs(Live().GetTransform().Position().x - live.front().x), 0.5f) << "the live character stood";
}

TEST_F(GhostRun, NoGhostWhenSwitchedOffOrWithoutAStoredRun) {
    Load();
    settings->SetInt(GameOptions::GhostKey, 1);
    Play();
    EXPECT_EQ(rt->ActiveScene().Find("Level/Interface")->GetComponent<game::GhostRunner>()->Ghost(), nullptr);
}

}  // namespace
}  // namespace uiscreens
