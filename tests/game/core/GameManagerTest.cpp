/*
 * Checks how the game manager moves between game states and what it writes to the stored settings
 * on the way: coins, points, bullets, lives and the progress through levels and worlds. Each test
 * starts from a small scene built from JSON with an empty in-memory store. Tests usually change
 * the store or the manager's counters, call one transition such as GameOver() or GameFinish(), and
 * then read the store back. Ads and analytics are observed through running totals, and state
 * changes also through the captured log. The manager's counters are separate from the stored
 * values until something loads or saves them, so the order of setting and calling matters.
 */
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/ads/AdController.h"
#include "game/ads/Analytics.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"
#include "game/player/CharacterHolder.h"
#include "game/player/Player.h"
#include "game/RegisterGame.h"

#include <gtest/gtest.h>

#include <limits>
#include "tests/Succeeded.h"

using namespace game;
using engine::LogCapture;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    // The settings are attached before the game is registered and the scene loaded, because the
    // manager reads its counters from them as it starts. GlobalValue holds static state that
    // outlives a test, so it is reset here; otherwise the world and level set by one test would
    // reach the next.
    void SetUp() override {
        settings = engine::StoredSettings::InMemory();
        rt.settings = settings.get();
        RegisterGame(rt);
        GlobalValue::ResetRunState();
        ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": [
            {"name": "Ads", "components": [{"type": "AdController"}]},
            {"name": "Game", "components": [{"type": "GameManager"}]},
            {"name": "Level", "components": [{"type": "LevelManager"}]},
            {"name": "Menu", "components": [{"type": "MenuManager"}]},
            {"name": "Sound", "components": [{"type": "SoundManager"}]},
            {"name": "Hero", "position": [2, 3], "components": [{"type": "BoxCollider2D", "size": [0.8, 1.4]},
                {"type": "Controller2D"}, {"type": "Player"}]}
        ]})"), "level.json", "World 1-2")));
        rt.Step();
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        // Kept objects (the ad controller) outlive scenes: clear them for the next test.
        for (auto* o : rt.ActiveScene().RootObjects()) o->Destroy();
        rt.Step();
    }
    engine::StoredSettings& prefs() { return *settings; }

    // Declared before the runtime, which holds only a raw pointer to it. Members are destroyed in
    // reverse order, so the settings outlive the runtime.
    std::unique_ptr<engine::StoredSettings> settings;
    engine::Runtime rt;
    GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, FirstRunLoadsCountersWithTheirDefaults) {
    EXPECT_EQ(gm->State(), GameState::Menu);
    EXPECT_EQ(gm->Coin, 0) << "Coins read through the game manager default to 0";
    EXPECT_FALSE(prefs().HasKey("Coins")) << "and nothing is stored";
    EXPECT_EQ(gm->Bullet, 3);
    EXPECT_EQ(gm->Point, 0);
    EXPECT_EQ(gm->SavedLives(), 3);
    EXPECT_EQ(gm->Player, rt.ActiveScene().Find("Hero")->GetComponent<Player>());
    EXPECT_EQ(AdController::instance->interstitialRequests, 1);
}

// Unlike the manager's own read, which gives 0 and stores nothing, this read gives 25 and writes
// it to the store.
TEST_F(GameManagerTest, GlobalCoinPurseStartsAt25) {
    EXPECT_EQ(GlobalValue::SavedCoins(rt), 25);
    EXPECT_EQ(prefs().GetInt("Coins", -1), 25);
}

TEST_F(GameManagerTest, StartGameStartsTheCountdown) {
    LogCapture log;
    gm->StartGame();
    EXPECT_EQ(gm->State(), GameState::Playing);
    EXPECT_TRUE(log.Contains("Game state: Menu -> Playing"));
    int before = LevelManager::Instance->currentTimer;
    // Sixty frames make a second of game time, and one more carries the countdown past its first
    // tick, so exactly one unit is gone.
    rt.Run(61);
    EXPECT_EQ(LevelManager::Instance->currentTimer, before - 1);
}

TEST_F(GameManagerTest, GameOverTakesALifeShowsTheScreenAndReports) {
    LogCapture log;
    gm->StartGame();
    gm->GameOver();
    EXPECT_EQ(gm->State(), GameState::Dead);
    EXPECT_EQ(prefs().GetInt("Lives", 0), 2);
    EXPECT_FALSE(gm->isNoLives);
    EXPECT_EQ(AdController::instance->interstitialShows, 1);
    EXPECT_EQ(Analytics::lastEvent["event"], "Player_Die");
    // At 60 frames a second this is just over two seconds.
    rt.Run(121);
    EXPECT_FLOAT_EQ(rt.clock.timeScale, 0) << "the game-over hand-over freezes the game after its two waits";
}

// With the manager's preset action for running out of lives, lives return to 3, bullets to
// defaultBullet and points to 0. Coins, the world reached and the level counter of world 1, stored
// under the key "1", are kept.
TEST_F(GameManagerTest, LastLifeUnderResetHighestWorldsRestoresDefaultsButKeepsProgress) {
    prefs().SetInt("Lives", 1);
    prefs().SetInt("Coins", 80);
    prefs().SetInt("Points", 1234);
    prefs().SetInt("Bullets", 9);
    prefs().SetInt("WorldReached", 2);
    prefs().SetInt("1", 4);
    gm->defaultBullet = 5;
    gm->GameOver();
    EXPECT_TRUE(gm->isNoLives);
    EXPECT_EQ(prefs().GetInt("Lives", 0), 3);
    EXPECT_EQ(prefs().GetInt("Bullets", 0), 5);
    EXPECT_EQ(prefs().GetInt("Points", -1), 0);
    EXPECT_EQ(prefs().GetInt("Coins", 0), 80);
    EXPECT_EQ(prefs().GetInt("WorldReached", 0), 2);
    EXPECT_EQ(prefs().GetInt("1", 0), 4);
}

TEST_F(GameManagerTest, LastLifeUnderResetAllWorldsWipesEverything) {
    prefs().SetInt("Lives", 1);
    prefs().SetInt("Coins", 80);
    prefs().SetInt("Character2", 1);
    prefs().SetInt("IsSoundSFXEnabled", 1);
    gm->zeroLiveAction = ZeroLivesAction::ResetAllWorlds;
    gm->GameOver();
    EXPECT_TRUE(gm->isNoLives);
    // The empty store has to be checked before SavedCoins is read, because that read writes the
    // starting 25 back.
    EXPECT_TRUE(prefs().Keys().empty());
    EXPECT_EQ(GlobalValue::SavedCoins(rt), 25);
    EXPECT_EQ(prefs().GetInt("1", 1), 1);
}

// The snapshot holds 15 coins, 2 bullets and 300 points. Later gains are lost on respawn, and the
// snapshot also wins over the stored 10 coins and 4 bullets.
TEST_F(GameManagerTest, RespawnRestoresTheCheckpointSnapshot) {
    prefs().SetInt("Coins", 10);
    prefs().SetInt("Bullets", 4);
    rt.Step();
    gm->Coin = 15;
    gm->Bullet = 2;
    gm->Point = 300;
    gm->SaveCheckPoint();
    gm->Coin = 40;
    gm->Point = 900;
    gm->GameOver();
    gm->GotoCheckPoint();
    EXPECT_EQ(gm->State(), GameState::Playing);
    EXPECT_EQ(gm->Coin, 15);
    EXPECT_EQ(gm->Bullet, 2);
    EXPECT_EQ(gm->Point, 300);
}

// The snapshot's points decide whether it exists. With 0 points the saved 15 coins and 2 bullets
// are ignored, and the counters come from the store instead: 10 and 4.
TEST_F(GameManagerTest, ASnapshotWithZeroPointsCountsAsNone) {
    prefs().SetInt("Coins", 10);
    prefs().SetInt("Bullets", 4);
    gm->Coin = 15;
    gm->Bullet = 2;
    gm->Point = 0;
    gm->SaveCheckPoint();
    gm->Coin = 40;
    gm->GotoCheckPoint();
    EXPECT_EQ(gm->Coin, 10);
    EXPECT_EQ(gm->Bullet, 4);
    EXPECT_EQ(gm->Point, 0);
}

// The counter moves only when the level played equals it. With counter 2, finishing level 2 gives
// 3; with counter 5, finishing level 2 leaves 5.
struct FinishCase {
    const char* name;
    int counter;       // stored level counter of world 1 before
    int levelPlaying;
    int expectedCounter;
    bool unlockLogged;
};

class FinishUnlocks : public GameManagerTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishUnlocks, OnlyTheHighestOpenLevelOpensTheNext) {
    const FinishCase& c = GetParam();
    prefs().SetInt("1", c.counter);
    GlobalValue::worldPlaying = 1;
    GlobalValue::levelPlaying = c.levelPlaying;
    LogCapture log;
    // The controller keeps a running total, so the test compares against the count before the
    // finish instead of a fixed number.
    int shows = AdController::instance->interstitialShows;
    gm->GameFinish();
    EXPECT_EQ(prefs().GetInt("1", 0), c.expectedCounter);
    EXPECT_EQ(log.Contains("Unlock new level"), c.unlockLogged);
    EXPECT_EQ(AdController::instance->interstitialShows, shows + 1);
    EXPECT_EQ(Analytics::lastEvent["event"], Analytics::EventPostScore);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishUnlocks,
                         ::testing::Values(FinishCase{"HighestOpen", 2, 2, 3, true},
                                           FinishCase{"OlderLevel", 5, 2, 5, false},
                                           FinishCase{"FreshStore", 1, 1, 2, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The stored counter of 5 is above the level played, so no level is unlocked and the test sees
// only the saving of the run and its two events.
TEST_F(GameManagerTest, FinishStoresTheRunAndSendsTheLevelBeforeTheUnlock) {
    prefs().SetInt("1", 5);
    GlobalValue::levelPlaying = 2;
    gm->Coin = 77;
    gm->Point = 1500;
    gm->Bullet = 6;
    int events = Analytics::eventCount;
    gm->GameFinish();
    EXPECT_EQ(gm->State(), GameState::Finish);
    EXPECT_TRUE(gm->Player->isFinish);
    EXPECT_EQ(prefs().GetInt("Coins", 0), 77);
    EXPECT_EQ(prefs().GetInt("Points", 0), 1500);
    EXPECT_EQ(prefs().GetInt("Bullets", 0), 6);
    EXPECT_EQ(Analytics::eventCount, events + 2);
    // The score sent is the coin count of 77, not the 1500 points.
    EXPECT_EQ(Analytics::lastEvent["parameters"][Analytics::ParameterScore], 77);
}

// Adding past either end of the int range must stop at that end, since signed overflow is
// undefined in C++. For example, Max - 2 plus 5 gives Max, and Min + 1 minus 3 gives Min. Pointers
// to members let one loop run the same steps over all three counters.
TEST_F(GameManagerTest, CountersStopAtTheEndsOfTheIntRange) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case {
        const char* key;
        int stored, added;
        int GameManager::*counter;
        void (GameManager::*add)(int);
        int expected;
    } cases[] = {
        {"Coins", Max - 2, 5, &GameManager::Coin, &GameManager::AddCoin, Max},
        {"Points", Max, 100, &GameManager::Point, &GameManager::AddPoint, Max},
        {"Bullets", Max - 1, 1, &GameManager::Bullet, &GameManager::AddBullet, Max},
        {"Coins", Min + 1, -3, &GameManager::Coin, &GameManager::AddCoin, Min},
        {"Points", 10, 20, &GameManager::Point, &GameManager::AddPoint, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.stored) + " + " + std::to_string(c.added));
        prefs().SetInt(c.key, c.stored);
        // Start() loads the counters from the store again, so every case begins from its own
        // stored value and not from the result of the previous one.
        gm->Start();
        EXPECT_EQ(gm->*c.counter, c.stored);
        (gm->*c.add)(c.added);
        EXPECT_EQ(gm->*c.counter, c.expected);
        gm->GameFinish();
        EXPECT_EQ(prefs().GetInt(c.key, 0), c.expected);
    }
}

// Each value sits where one more step would overflow: taking a life from the smallest int, or
// adding one to the largest level or world. The lives count as used up and restart at 3, while the
// two progress counters stay at the maximum.
TEST_F(GameManagerTest, StoredLivesAndLevelCountersAtTheLimitsDoNotWrap) {
    constexpr int Max = std::numeric_limits<int>::max();
    prefs().SetInt("Lives", std::numeric_limits<int>::min());
    gm->GameOver();
    EXPECT_TRUE(gm->isNoLives) << "no lives left: the stored lives start again";
    EXPECT_EQ(prefs().GetInt("Lives", 0), 3);

    prefs().SetInt("1", Max);
    // The level played has to match the stored counter, or the unlock would be skipped and the
    // limit never tried.
    GlobalValue::levelPlaying = Max;
    gm->GameFinish();
    EXPECT_EQ(prefs().GetInt("1", 0), Max) << "the level counter stays at the top";

    LevelManager::Instance->isLastLevelOfWorld = true;
    GlobalValue::worldPlaying = Max;
    prefs().SetInt("WorldReached", Max);
    gm->GameFinish();
    EXPECT_EQ(prefs().GetInt("WorldReached", 0), Max);
}

TEST_F(GameManagerTest, LastLevelOfAWorldOpensTheNextWorldOnlyOnce) {
    LevelManager::Instance->isLastLevelOfWorld = true;
    GlobalValue::worldPlaying = 1;
    int shows = AdController::instance->interstitialShows;
    int events = Analytics::eventCount;
    LogCapture log;
    gm->GameFinish();
    EXPECT_EQ(prefs().GetInt("WorldReached", 0), 2);
    EXPECT_TRUE(log.Contains("Completed the last level"));
    EXPECT_EQ(AdController::instance->interstitialShows, shows) << "no interstitial after a world's last level";
    EXPECT_EQ(Analytics::eventCount, events) << "and no analytics event";

    // Finishing world 1 would open world 2, which is below the stored 3. The stored value must not
    // go down.
    prefs().SetInt("WorldReached", 3);
    gm->GameFinish();
    EXPECT_EQ(prefs().GetInt("WorldReached", 0), 3) << "replaying world 1's last level after world 3 was reached";
}

// A holder made in one scene remembers the character chosen in the settings, and the next scene's
// manager must put that character in place of the player object found there. It also shows that
// the first holder survives the scene change and stays the only one.
TEST_F(GameManagerTest, PickedCharacterReplacesThePlaceholder) {
    rt.content.AddTemplate("templates/Hero2", nlohmann::json::parse(
        R"({"name": "Hero2", "components": [{"type": "BoxCollider2D"}, {"type": "Controller2D"}, {"type": "Player"}]})"));
    const engine::Template* hero2 = rt.content.LoadTemplate("templates/Hero2").Value();
    // The choice is stored as the template's id, so the template has to be loaded before the id
    // can be written.
    prefs().SetInt("ChoosenCharacterInstanceID", hero2->Id());
    auto* holderObject = rt.ActiveScene().CreateObject("Holder", nullptr, true);
    auto* holder = static_cast<CharacterHolder*>(
        holderObject->AddComponent(rt.registry.Create("CharacterHolder"), "CharacterHolder"));
    holder->Characters = {hero2};
    // The holder is awakened by hand, after its character list is filled. Its pick is already made
    // when checked below, with no step in between, so an empty list at this point would leave
    // nothing to match the stored id against.
    rt.ActiveScene().Awaken(*holderObject);
    ASSERT_EQ(CharacterHolder::Instance, holder);
    EXPECT_EQ(holder->CharacterPicked, hero2);

    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": [
        {"name": "Game", "components": [{"type": "GameManager"}]},
        {"name": "Placeholder", "position": [5, 1], "rotation": 0, "components": [{"type": "BoxCollider2D"},
            {"type": "Controller2D"}, {"type": "Player"}]},
        {"name": "AnotherHolder", "components": [{"type": "CharacterHolder"}]}
    ]})"), "level.json", "World 1-3")));
    // The replacement is checked after one frame of the new scene, by which time the placeholder
    // and the second holder can no longer be found.
    rt.Step();
    auto* manager = GameManager::Instance;
    ASSERT_NE(manager->Player, nullptr);
    EXPECT_EQ(manager->Player->GameObject().name, "Hero2");
    EXPECT_EQ(rt.ActiveScene().Find("Placeholder"), nullptr);
    EXPECT_EQ(CharacterHolder::Instance, holder) << "a later holder destroys itself";
    EXPECT_EQ(rt.ActiveScene().Find("AnotherHolder"), nullptr);
}

}  // namespace
