/*
 * Exercises the level manager's rules for checkpoints, respawn listeners, the countdown and the
 * continue after a death. A test adds its checkpoints and listeners, builds the rest of the level,
 * then advances simulated time and moves the player by hand. Results are read from the level
 * manager, the game manager's counters, the recorded listener calls and the plays counted by a
 * null audio device. The player is placed at the first checkpoint 0.1 s after the start, so most
 * tests wait that out before moving it.
 */
#include "game/core/LevelManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/StoredSettings.h"
#include "game/common/IPlayerRespawnListener.h"
#include "game/core/CheckPoint.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace game {
namespace {

// Records each respawn call with its arguments, so tests can check who was told, how often and for
// which checkpoint.
class RespawnRecorder : public Component, public IPlayerRespawnListener {
public:
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override {
        calls.emplace_back(checkpoint, player);
    }
    std::vector<std::pair<CheckPoint*, Player*>> calls;
};

// Has to match the runtime's frame length, because Seconds turns time into a number of frames with
// it.
constexpr int FramesPerSecond = 60;

// A level built in code: checkpoints first (the level manager collects them when it is created), then the
// player, the game manager, the sound manager and the level manager.
class LevelTest : public ::testing::Test {
protected:
    // The store and the audio device are attached before any component exists, so components that
    // use them on waking find the test's own.
    void SetUp() override {
        rt.settings = settings.get();
        rt.audio = &audio;
    }

    CheckPoint* AddCheckPoint(const char* name, float x, float y = 0) {
        auto* o = Scene().CreateObject(name);
        o->GetTransform().SetPosition(Vector3(x, y, 0));
        return o->AddComponent<CheckPoint>();
    }
    // Placed at y = 3, off the checkpoints' height, since ownership depends on x alone.
    RespawnRecorder* AddListener(float x) {
        auto* o = Scene().CreateObject("Listener");
        o->GetTransform().SetPosition(Vector3(x, 3, 0));
        return o->AddComponent<RespawnRecorder>();
    }
    // Call this after the test's AddCheckPoint calls: the level manager collects checkpoints as it
    // wakes, and one added later would be missed.
    void BuildLevel(int timer = 120, int alarm = 60) {
        auto* p = Scene().CreateObject("Player");
        p->AddComponent<engine::BoxCollider2D>();
        p->AddComponent<Controller2D>();
        player = p->AddComponent<Player>();
        player->maxJumpHeight = 0;  // no gravity: the player stays where the test puts it
        // Left of every checkpoint in these tests, so none is passed before the test moves the
        // player.
        player->GetTransform().SetPosition(Vector3(-50, 0, 0));
        gm = Scene().CreateObject("GameManager")->AddComponent<GameManager>();
        sound = Scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
        auto* o = Scene().CreateObject("LevelManager");
        // Fields are author-set before the component wakes, as a scene load does.
        auto owned = std::make_unique<LevelManager>();
        owned->timer = timer;
        owned->alarmTimeLess = alarm;
        owned->soundCheckpoint = &checkpointClip;
        owned->soundTimeLess = &timeLessClip;
        owned->soundTimeUp = &timeUpClip;
        // AddComponent takes ownership and wakes the component, so the raw pointer kept here is
        // for access only.
        level = static_cast<LevelManager*>(o->AddComponent(std::move(owned)));
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
    // one: 0.1 s gives 6 frames and 59.5 s gives 3570.
    void Seconds(float s) { rt.Run(static_cast<int>(s * FramesPerSecond + 0.5f)); }
    // Plays are counted by clip name, so the clips in the fixture need different names.
    int Played(const engine::AudioClip& clip) const {
        return static_cast<int>(audio.CountPlays(clip.Name()));
    }
    void MovePlayerTo(float x) { player->GetTransform().SetPosition(Vector3(x, 0, 0)); }
    engine::Scene& Scene() { return rt.ActiveScene(); }

    // Declared before the runtime, as is the audio device, so both outlive it.
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::NullAudioDevice audio;
    engine::Runtime rt;
    engine::AudioClip checkpointClip{"checkpoint", {1}}, timeLessClip{"timeless", {1}}, timeUpClip{"timeup", {1}};
    Player* player = nullptr;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    LevelManager* level = nullptr;
};

// The checkpoints are created in the order C, A, B, so the expected order a, b, c can come only
// from sorting by x (-5, 7, 20).
TEST_F(LevelTest, CheckpointsAreSortedByXAndThePlayerStartsAtTheFirst) {
    auto* c = AddCheckPoint("C", 20);
    auto* a = AddCheckPoint("A", -5, 2);
    auto* b = AddCheckPoint("B", 7);
    BuildLevel();
    EXPECT_EQ(level->CheckPoints(), (std::vector<CheckPoint*>{a, b, c}));
    EXPECT_EQ(level->CurrentCheckpointIndex(), 0);
    EXPECT_EQ(level->currentTimer, 120);
    EXPECT_EQ(level->saveTimerCheckPoint, 120);

    engine::LogCapture log;
    rt.Step();
    EXPECT_EQ(player->GetTransform().Position(), Vector3(-50, 0, 0)) << "placed only after 0.1 s";
    Seconds(0.1f);
    EXPECT_EQ(player->GetTransform().Position(), Vector3(-5, 2, 0));
    EXPECT_TRUE(log.Contains("Check Point Name A"));
    EXPECT_EQ(level->currentTimer, 120) << "the countdown waits for the start screen";
}

// Each case is one listener. The boundary is inclusive: x = 9.99 still belongs to A at 0, while x
// = 10 belongs to B, and x = -0.01 has no checkpoint to its left.
TEST_F(LevelTest, ListenersBelongToTheRightmostCheckpointAtOrLeftOfThem) {
    CheckPoint* cps[] = {AddCheckPoint("A", 0), AddCheckPoint("B", 10), AddCheckPoint("C", 20)};
    struct Case {
        float x;
        int checkpoint;  // -1: none
    } cases[] = {{-0.01f, -1}, {0, 0}, {9.99f, 0}, {10, 1}, {19.5f, 1}, {20, 2}, {300, 2}};
    std::vector<RespawnRecorder*> listeners;
    for (auto& c : cases) listeners.push_back(AddListener(c.x));
    BuildLevel();
    rt.Step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        int owner = -1;
        for (int k = 0; k < 3; ++k)
            for (auto* l : cps[k]->listListener)
                if (l == listeners[i]) owner = k;
        EXPECT_EQ(owner, cases[i].checkpoint) << "listener at x = " << cases[i].x;
    }

    // At level start the first checkpoint's listeners are told, with that checkpoint and the player.
    Seconds(0.1f);
    // Listener 1 stands at x = 0 and belongs to A. Listener 3 at x = 10 belongs to B, and listener
    // 0 to none, so neither hears about the start.
    EXPECT_EQ(listeners[1]->calls, (std::vector<std::pair<CheckPoint*, Player*>>{{cps[0], player}}));
    EXPECT_TRUE(listeners[3]->calls.empty());
    EXPECT_TRUE(listeners[0]->calls.empty());
}

TEST_F(LevelTest, ACheckpointIsPassedOnlyStrictlyRightOfItAndSnapshotsTheCounters) {
    AddCheckPoint("A", 0);
    AddCheckPoint("B", 10);
    AddCheckPoint("C", 20);
    BuildLevel();
    // Waits out the delayed placement, which would otherwise move the player back to the first
    // checkpoint after the test has moved it.
    Seconds(0.2f);
    gm->StartGame();
    gm->Point = 40;
    gm->Coin = 7;
    gm->Bullet = 2;

    MovePlayerTo(10);
    rt.Step();
    EXPECT_EQ(level->CurrentCheckpointIndex(), 0) << "standing exactly on it does not pass it";
    EXPECT_EQ(Played(checkpointClip), 0);
    EXPECT_EQ(gm->savePointCheckPoint, 0);

    MovePlayerTo(10.001f);
    rt.Step();
    EXPECT_EQ(level->CurrentCheckpointIndex(), 1);
    EXPECT_EQ(Played(checkpointClip), 1);
    EXPECT_EQ(gm->savePointCheckPoint, 40);
    EXPECT_EQ(gm->saveCoinCheckPoint, 7);
    EXPECT_EQ(gm->saveBulletCheckPoint, 2);

    // Far past the last one: one checkpoint per frame, and never back.
    MovePlayerTo(100);
    rt.Step();
    EXPECT_EQ(level->CurrentCheckpointIndex(), 2);
    MovePlayerTo(-100);
    Seconds(0.5f);
    EXPECT_EQ(level->CurrentCheckpointIndex(), 2);
    // The two plays are for B and C; starting at A makes no sound.
    EXPECT_EQ(Played(checkpointClip), 2);
}

// StartGame is not called here, so this also shows that checkpoints are passed outside the Playing
// state.
TEST_F(LevelTest, OneCheckpointPerFrame) {
    AddCheckPoint("A", 0);
    AddCheckPoint("B", 10);
    AddCheckPoint("C", 20);
    BuildLevel();
    Seconds(0.2f);
    MovePlayerTo(30);
    rt.Step();
    EXPECT_EQ(level->CurrentCheckpointIndex(), 1);
    rt.Step();
    EXPECT_EQ(level->CurrentCheckpointIndex(), 2);
}

TEST_F(LevelTest, TheLowTimeSoundPlaysOnceAndTimeUpKillsThePlayer) {
    AddCheckPoint("A", 0);
    BuildLevel(120, 60);
    Seconds(0.2f);
    gm->StartGame();

    // The extra half second puts each check midway between two ticks, so it doesn't depend on the
    // exact frame of a tick. After 59.5 s there have been 59 ticks, and 120 - 59 = 61.
    Seconds(59.5f);
    EXPECT_EQ(level->currentTimer, 61);
    EXPECT_EQ(Played(timeLessClip), 0);
    // The 60th tick brings the timer to 60, equal to the alarm limit, and that already sets off
    // the sound.
    Seconds(1);
    EXPECT_EQ(level->currentTimer, 60);
    EXPECT_EQ(Played(timeLessClip), 1);

    Seconds(59);
    EXPECT_EQ(level->currentTimer, 1);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_EQ(gm->State(), GameState::Playing);
    // This is the 120th tick: reaching 0 ends the run at once, through the same death that costs a
    // life.
    Seconds(1);
    EXPECT_EQ(level->currentTimer, 0);
    EXPECT_EQ(Played(timeUpClip), 1);
    EXPECT_FALSE(player->isPlaying);
    EXPECT_EQ(gm->State(), GameState::Dead);
    EXPECT_EQ(gm->SavedLives(), 2);

    Seconds(5);
    EXPECT_EQ(level->currentTimer, 0) << "the chain ends at time up";
    EXPECT_EQ(Played(timeLessClip), 1);
    EXPECT_EQ(Played(timeUpClip), 1);
}

TEST_F(LevelTest, TheCountdownOnlyCountsWhilePlaying) {
    AddCheckPoint("A", 0);
    BuildLevel();
    Seconds(3);
    EXPECT_EQ(level->currentTimer, 120);
    gm->StartGame();
    Seconds(2);
    EXPECT_EQ(level->currentTimer, 118);
    gm->GameFinish();
    Seconds(3);
    EXPECT_EQ(level->currentTimer, 118) << "the tick that finds another state ends the chain";
}

TEST_F(LevelTest, DyingRestoresTheTimeLeftAtTheLastCheckpoint) {
    AddCheckPoint("A", 0);
    // The height of 4 lets the respawn check below cover y as well as x.
    AddCheckPoint("B", 10, 4);
    BuildLevel();
    Seconds(0.2f);
    gm->StartGame();
    Seconds(83);
    ASSERT_EQ(level->currentTimer, 37);
    MovePlayerTo(11);
    // Passing B happens during this step and stores the 37 seconds then left.
    rt.Step();
    ASSERT_EQ(level->CurrentCheckpointIndex(), 1);
    EXPECT_EQ(level->saveTimerCheckPoint, 37);

    Seconds(10);
    EXPECT_EQ(level->currentTimer, 27);
    level->KillPlayer();
    EXPECT_FALSE(player->isPlaying);
    EXPECT_EQ(gm->State(), GameState::Dead);

    engine::LogCapture log;
    gm->GotoCheckPoint();
    // The 10 seconds spent after B are given back: the timer had fallen to 27 and returns to 37.
    EXPECT_EQ(level->currentTimer, 37);
    EXPECT_EQ(player->GetTransform().Position(), Vector3(10, 4, 0));
    EXPECT_TRUE(player->isPlaying);
    EXPECT_TRUE(log.Contains("Check Point Name B"));
    Seconds(1);
    EXPECT_EQ(level->currentTimer, 36);
}

TEST_F(LevelTest, ARespawnRightAfterDeathCountsOneSecondPerSecond) {
    AddCheckPoint("A", 0);
    BuildLevel();
    Seconds(0.2f);
    gm->StartGame();
    // Stopping at 10.5 s leaves the next tick half a second away, so it is still pending when the
    // player dies and continues.
    Seconds(10.5f);
    ASSERT_EQ(level->currentTimer, 110);
    level->KillPlayer();
    gm->GotoCheckPoint();  // while the old chain's tick is still waiting
    ASSERT_EQ(level->currentTimer, 120);
    Seconds(4);
    // If the old chain went on beside the new one, two seconds would be taken for each one that
    // passes, leaving about 112 instead of 116.
    EXPECT_EQ(level->currentTimer, 116);
}

TEST_F(LevelTest, RespawnTellsOnlyTheCurrentCheckpointsListeners) {
    AddCheckPoint("A", 0);
    AddCheckPoint("B", 10);
    auto* early = AddListener(5);
    auto* late = AddListener(15);
    BuildLevel();
    Seconds(0.2f);
    gm->StartGame();
    // The one call so far comes from the placement at A when the level starts.
    EXPECT_EQ(early->calls.size(), 1u);
    EXPECT_EQ(late->calls.size(), 0u);
    MovePlayerTo(12);
    rt.Step();
    level->KillPlayer();
    gm->GotoCheckPoint();
    EXPECT_EQ(early->calls.size(), 1u);
    // A single call in total also shows that walking past B tells nobody; only the respawn does.
    ASSERT_EQ(late->calls.size(), 1u);
    EXPECT_EQ(late->calls[0].second, player);
}

TEST_F(LevelTest, ContinuingFromACheckpointRestoresItsSnapshot) {
    AddCheckPoint("A", 0);
    AddCheckPoint("B", 10);
    BuildLevel();
    Seconds(0.2f);
    gm->StartGame();
    gm->Point = 300;
    gm->Coin = 12;
    gm->Bullet = 4;
    MovePlayerTo(10.5f);
    rt.Step();
    // Changed after the snapshot at B, so the continue has to bring back the old values rather
    // than leave the current ones.
    gm->Point = 900;
    gm->Coin = 30;
    gm->Bullet = 0;
    level->KillPlayer();
    gm->GotoCheckPoint();
    EXPECT_EQ(gm->Point, 300);
    EXPECT_EQ(gm->Coin, 12);
    EXPECT_EQ(gm->Bullet, 4);
}

TEST_F(LevelTest, WithoutCheckpointsAContinueGoesBackToWhereTheLevelBegan) {
    BuildLevel();
    // With no checkpoint there is no current index, and -1 stands for that.
    EXPECT_EQ(level->CurrentCheckpointIndex(), -1);
    Seconds(0.5f);
    EXPECT_EQ(player->GetTransform().Position(), Vector3(-50, 0, 0)) << "nobody places the player";
    gm->StartGame();
    MovePlayerTo(30);
    Seconds(2);
    level->KillPlayer();
    gm->GotoCheckPoint();
    EXPECT_EQ(player->GetTransform().Position(), Vector3(-50, 0, 0));
    EXPECT_TRUE(player->isPlaying);
    // No checkpoint ever stored a time, so the continue returns to the full 120 set at the start.
    EXPECT_EQ(level->currentTimer, 120);
}

}  // namespace
}  // namespace game
