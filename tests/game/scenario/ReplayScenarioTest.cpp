// Every shipped level has a recorded run that finishes it: a change that makes a level impossible fails.
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/player/CharacterHolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "BuildPaths.h"
#include "TestBinary.h"
#include "tests/Succeeded.h"

namespace {

// Plays recordings through two routes and checks what a finished level leaves in the settings. The
// parameterised test steps a runtime inside the test process, one table row for each recording,
// and compares game state, log and stored counters. The command-line tests start the game binary
// as a child process and judge it by exit code, printed text and the settings files in its data
// folder, which they read after it has exited. The last test loads one level repeatedly in a
// single runtime, without a recording.
const std::string Replays = SKIPJACK_FIXTURES "/../replays/";

// The process id keeps test processes that run at the same time apart, and the folder is emptied
// first so nothing left under a reused id reaches the test. Callers in one process need different
// names, or one wipes the other's folder.
std::string TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("skipjack-scenario-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The two results move differently at the end of a world. World 1-4 takes the counter from 4 to 5
// and leaves world 1 the highest; World 1-5 leaves the counter at 5 and raises the highest world
// to 2.
struct ReplayedLevel {
    const char* replay;
    const char* scene;
    int world;
    int levelPlaying;          // as the level map sets it before loading the level
    int counterBefore;         // the world's level counter when the run starts
    int expectedLevelCounter;  // and after it
    int worldReachedAfter;     // the highest open world after it (the last level of a world opens the next)
};

class ReplayScenario : public ::testing::TestWithParam<ReplayedLevel> {};

TEST_P(ReplayScenario, TheRecordedRunFinishesTheLevel) {
    auto replay = engine::ReplayPlayer::Load(Replays + GetParam().replay);
    ASSERT_TRUE(replay) << replay.Error();
    EXPECT_EQ(replay->Scene(), GetParam().scene);

    auto settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    rt.input = &input;
    rt.random.Seed(replay->Seed());
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    game::GlobalValue::ResetRunState();
    game::GlobalValue::worldPlaying = GetParam().world;
    game::GlobalValue::levelPlaying = GetParam().levelPlaying;
    // Stored before the scene loads, so the run starts with the progress that belongs to its
    // level: for World 1-3, key "1" holds 3 and must hold 4 afterwards.
    settings->SetInt(std::to_string(GetParam().world), GetParam().counterBefore);
    settings->SetInt(game::GlobalValue::WorldReached, GetParam().world);  // the world is open to be played
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow(replay->Scene())));
    // Created before the first frame so the whole replay is covered; a death the run recovered
    // from would show here and not in the final state.
    engine::LogCapture log;
    for (int f = 0; f < replay->FrameCount(); ++f) {
        input.BeginFrame();
        replay->ApplyFrame(f, input);
        input.ApplyGamepadToKeys();
        rt.Step();
    }
    ASSERT_NE(game::GameManager::Instance, nullptr);
    EXPECT_EQ(game::GameManager::Instance->State(), game::GameState::Finish);
    EXPECT_EQ(log.Count("Game state: Playing -> Dead"), 0u) << "the recorded run never dies";
    EXPECT_EQ(settings->GetInt(std::to_string(GetParam().world), 1), GetParam().expectedLevelCounter);
    EXPECT_EQ(settings->GetInt(game::GlobalValue::WorldReached, 1), GetParam().worldReachedAfter);
    EXPECT_EQ(settings->GetInt("Coins", -1), game::GameManager::Instance->Coin);
    EXPECT_EQ(settings->GetInt("Points", -1), game::GameManager::Instance->Point);
    EXPECT_EQ(settings->GetInt("Bullets", -1), game::GameManager::Instance->Bullet);
    game::GlobalValue::ResetRunState();
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayScenario,
                         ::testing::Values(ReplayedLevel{"world1-1.replay", "World 1-1", 1, 1, 1, 2, 1},
                                           ReplayedLevel{"world1-2.replay", "World 1-2", 1, 2, 2, 3, 1},
                                           ReplayedLevel{"world1-3.replay", "World 1-3", 1, 3, 3, 4, 1},
                                           ReplayedLevel{"world1-4.replay", "World 1-4", 1, 4, 4, 5, 1},
                                           ReplayedLevel{"world1-5.replay", "World 1-5", 1, 5, 5, 5, 2},
                                           ReplayedLevel{"world2-1.replay", "World 2-1", 2, 1, 1, 2, 2},
                                           ReplayedLevel{"world2-2.replay", "World 2-2", 2, 2, 2, 3, 2},
                                           ReplayedLevel{"world2-3.replay", "World 2-3", 2, 3, 3, 4, 2},
                                           ReplayedLevel{"world2-4.replay", "World 2-4", 2, 4, 4, 5, 2},
                                           ReplayedLevel{"world2-5.replay", "World 2-5", 2, 5, 5, 5, 3},
                                           ReplayedLevel{"world3-1.replay", "World 3-1", 3, 1, 1, 2, 3},
                                           ReplayedLevel{"world3-2.replay", "World 3-2", 3, 2, 2, 3, 3},
                                           ReplayedLevel{"world3-3.replay", "World 3-3", 3, 3, 3, 4, 3},
                                           ReplayedLevel{"world3-4.replay", "World 3-4", 3, 4, 4, 5, 3},
                                           ReplayedLevel{"world3-5.replay", "World 3-5", 3, 5, 5, 5, 4}),
                         [](const auto& level) {
                             std::string n = level.param.replay;
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "world1-2.replay" becomes "world1_2". The dash's index is taken
                             // from the full name and still fits the shortened one, because the
                             // dash comes before the dot.
                             return n.substr(0, n.find('.')).replace(n.find('-'), 1, "_");
                         });

// Returns the exit code, or -1 when the game did not exit normally, so a crash cannot pass for 0.
// The shell splits the arguments, so paths in them must hold no spaces.
int RunGame(const std::string& arguments) {
    std::string command = std::string(SKIPJACK_BINARY) + " " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Three shots and a refill of three cancel out, so the 3 bullets stored at the end mean the run
// began with 3.
TEST(ReplayCommandLine, AHeadlessReplayOfWorld1_1FinishesAndStoresTheUnlock) {
    std::string dir = TempDir("cli");
    ASSERT_EQ(RunGame("--headless --replay " + Replays + "world1-1.replay --data-dir " + dir), 0);
    auto settings = engine::StoredSettings::Open(dir + "/replay-settings.db");
    EXPECT_EQ(settings->GetInt("1", 1), 2) << "world 1's level counter";
    // The recorded run collects 17 coins, shoots three times, picks up one bullet refill (three) and scores.
    EXPECT_EQ(settings->GetInt("Bullets", -1), 3);
    EXPECT_EQ(settings->GetInt("Coins", -1), 17);
    EXPECT_EQ(settings->GetInt("Points", -1), 520);
}

TEST(ReplayCommandLine, AReplayOnAUsedDataFolderPlaysAsOnAFreshOneAndLeavesTheProgressAlone) {
    std::string dir = TempDir("used");
    {
        auto used = engine::StoredSettings::Open(dir + "/settings.db");
        used->SetInt("Coins", 500);
        used->SetInt("Bullets", 40);
        used->SetInt("1", 4);
        // If these leaked into the replay they would show in its results: 999 coins would become
        // 1016 instead of 17.
        auto stale = engine::StoredSettings::Open(dir + "/replay-settings.db");  // left by an earlier replay
        stale->SetInt("Coins", 999);
        stale->SetInt("Bullets", 77);
    }
    // Twice: the second run starts from nothing the first one stored.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(RunGame("--headless --replay " + Replays + "world1-1.replay --data-dir " + dir), 0);
        auto replayed = engine::StoredSettings::Open(dir + "/replay-settings.db");
        EXPECT_EQ(replayed->GetInt("Bullets", -1), 3) << "run " << run;
        EXPECT_EQ(replayed->GetInt("Coins", -1), 17) << "run " << run;
        EXPECT_EQ(replayed->GetInt("Points", -1), 520) << "run " << run;
    }
    auto player = engine::StoredSettings::Open(dir + "/settings.db");
    EXPECT_EQ(player->GetInt("Coins", -1), 500);
    EXPECT_EQ(player->GetInt("Bullets", -1), 40);
    EXPECT_EQ(player->GetInt("1", -1), 4);
    // Lets go of the store before the child process opens the same file; it is opened anew below
    // to read what that run wrote.
    player.reset();

    // Asked to, the replay plays on the folder's own store, and what it holds carries into the run.
    ASSERT_EQ(RunGame("--headless --replay " + Replays + "world1-1.replay --replay-keep-settings --data-dir " + dir), 0);
    player = engine::StoredSettings::Open(dir + "/settings.db");
    // The 500 coins already there plus the 17 collected on the way.
    EXPECT_EQ(player->GetInt("Coins", -1), 517);
    EXPECT_NE(player->GetInt("Bullets", -1), 3);
}

TEST(ReplayCommandLine, ATruncatedReplayGivesOneClearErrorAndExit1) {
    std::string dir = TempDir("bad");
    std::ifstream in(Replays + "world1-1.replay");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string cut = dir + "/cut.replay";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(cut) << text.substr(0, text.size() / 2);
    std::string log = dir + "/out.txt";
    // Not RunGame, which throws the output away; here both streams go to one file so that the
    // message and its line count can be checked.
    int status = std::system((std::string(SKIPJACK_BINARY) + " --headless --replay " + cut + " --data-dir " + dir +
                              " >" + log + " 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream out(log);
    std::string printed((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(printed.find("cannot play the replay: " + cut), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

}  // namespace

namespace {

// Each pass loads the same level over the one before. The shared Instance must then belong to the
// scene now active, not to the one replaced, and that scene must hold exactly one holder. The
// first pass has no earlier scene, so the second and third are the ones that test the reload.
TEST(LevelReload, LoadingALevelTwiceKeepsTheFirstHolderAlive) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow("World 1-1")));
        rt.Run(3);
        ASSERT_NE(game::CharacterHolder::Instance, nullptr);
        EXPECT_EQ(&game::CharacterHolder::Instance->GetScene(), &rt.ActiveScene());
        EXPECT_EQ(rt.ActiveScene().FindObjectsOfType<game::CharacterHolder>().size(), 1u);
    }
}

}  // namespace
