// Every object template of the levels copies into a running level without an error or a warning (a template only meets its loader when a level uses it),
// and the templates the levels lean on do their job there: a shot or a stomp kills a walker, a ?-block
// pops a coin that lands where the player can take it, a brick breaks, a spring launches, spikes hurt.
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "engine/physics/Body.h"
#include "game/enemies/BirdAI.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/special/ChasingStone.h"
#include "game/enemies/special/FlameFire.h"
#include "game/enemies/special/MonsterFish.h"
#include "game/enemies/special/MonsterIV.h"
#include "game/level/Block.h"
#include "game/level/SpawnItem.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace {

// Copies the templates one after another into the same level and lets each run for 30 frames. The
// test removes no copy, so a template may share the level with the ones before it.
TEST(LevelTemplates, EveryTemplateCopiesIntoARunningLevelCleanly) {
    auto settings = engine::StoredSettings::InMemory();
    engine::Runtime rt(SKIPJACK_SOURCE_CONTENT);
    rt.settings = settings.get();
    ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
    game::RegisterGame(rt);
    ASSERT_TRUE(Succeeded(rt.LoadSceneNow("World 1-1")));
    rt.Run(10);
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(std::string(SKIPJACK_SOURCE_CONTENT) + "/templates"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // The order of a directory listing is unspecified; sorting makes the templates meet in the
    // same order on every machine.
    std::sort(names.begin(), names.end());
    // The level's own parts and the interface are made once per level, not copied into one.
    const std::vector<std::string> levelParts = {"LevelBase", "LevelInterface", "Player", "CameraFadeIn"};
    for (const std::string& name : names) {
        if (std::find(levelParts.begin(), levelParts.end(), name) != levelParts.end()) continue;
        // A fresh capture per template, made before the template is loaded, so that a complaint
        // from loading, copying or the 30 frames is put down to the right name.
        engine::LogCapture log;
        auto tmpl = rt.content.LoadTemplate("templates/" + name);
        ASSERT_TRUE(tmpl) << tmpl.Error();
        auto copy = engine::SceneLoader::Instantiate(rt.ActiveScene(), *tmpl.Value(), {20, 8, 0}, 0);
        ASSERT_TRUE(copy) << name << ": " << copy.Error();
        rt.Run(30);
        for (const std::string& line : log.Lines()) {
            // rfind with position 0 matches only at the start of the line, so a line that merely
            // mentions an error further on does not fail the template.
            EXPECT_EQ(line.rfind("error", 0), std::string::npos) << name << ": " << line;
            EXPECT_EQ(line.rfind("warning", 0), std::string::npos) << name << ": " << line;
        }
    }
}

// World 1-1 running, the player standing on the flat ground after the first hill (x 46..55, ground top y 4).
class TemplateInLevel : public ::testing::Test {
protected:
    // Brings each test to the same start: a fresh level in the Playing state with the player at
    // rest at x 47. The distances in the tests below are measured from there, so moving this spot
    // changes what most of them exercise.
    void SetUp() override {
        rt.settings = settings.get();
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        game::RegisterGame(rt);
        // The run state is static and outlives a runtime, so what an earlier test left behind is
        // cleared before the level loads.
        game::GlobalValue::ResetRunState();
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow("World 1-1")));
        gm = game::GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        // The level need not be in play right after loading. The bound of 600 frames turns a level
        // that never starts into a failure instead of a hang.
        for (int i = 0; i < 600 && gm->State() != game::GameState::Playing; ++i) rt.Step();
        ASSERT_EQ(gm->State(), game::GameState::Playing);
        player = gm->Player;
        PutPlayer({47, 4});
        rt.Run(5);
    }

    // ASSERT macros need a function that returns void, so a failure here is recorded with EXPECT
    // and the caller gets null. The returned object belongs to the scene.
    engine::SceneObject* Copy(const std::string& name, engine::Vector2 at) {
        auto tmpl = rt.content.LoadTemplate("templates/" + name);
        EXPECT_TRUE(tmpl) << tmpl.Error();
        if (!tmpl) return nullptr;
        auto made = engine::SceneLoader::Instantiate(rt.ActiveScene(), *tmpl.Value(), {at.x, at.y, 0}, 0);
        EXPECT_TRUE(made) << made.Error();
        engine::SceneObject* copy = made.ValueOr(nullptr);
        return copy;
    }
    // Moves the player at once, without passing through what lies between. The default velocity is
    // zero, so a test that wants a fall has to ask for one.
    void PutPlayer(engine::Vector2 feet, engine::Vector2 velocity = {}) {
        player->GetTransform().SetPosition({feet.x, feet.y, 0});
        player->SetForce(velocity);
    }
    template <class T> std::vector<T*> All() { return rt.ActiveScene().FindObjectsOfType<T>(); }

    // Declared before the runtime, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the runtime goes first.
    std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::InMemory();
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
    game::GameManager* gm = nullptr;
    game::Player* player = nullptr;
};

// The walker starts six units to the right of the player, and 60 frames cover both the shot's
// flight and the kill. Full health at the end shows that the walker was stopped before it touched
// the player.
TEST_F(TemplateInLevel, OneShotOfTheCharacterKillsAWalkerForItsPoints) {
    auto* walker = Copy("Walker", {53, 4})->GetComponent<game::EnemyAI>();
    gm->Bullet = 3;
    // Read before the shot, because the check is on the gain of 100 and not on a total.
    int points = gm->Point;
    player->RangeAttack();
    rt.Run(60);
    EXPECT_TRUE(walker->isDead);
    EXPECT_EQ(gm->Bullet, 2);
    EXPECT_EQ(gm->Point, points + 100);
    EXPECT_EQ(player->Health, player->maxHealth);
}

TEST_F(TemplateInLevel, AStompKillsAWalkerAndBouncesThePlayer) {
    auto* walker = Copy("Walker", {50, 4})->GetComponent<game::EnemyAI>();
    rt.Run(1);
    // The position is read after a frame has run, since the walker may have moved from where it
    // was copied; the player is then placed 1.2 units above that spot, falling.
    engine::Vector2 at = walker->GetTransform().Position().XY();
    PutPlayer({at.x, at.y + 1.2f}, {0, -4});
    bool bounced = false;
    // Stops on the first frame with an upward speed above 5. The player starts at -4, so only a
    // bounce can turn it round; checking each frame catches the bounce before gravity wears it
    // down.
    for (int i = 0; i < 20 && !bounced; ++i) {
        rt.Step();
        bounced = player->velocity.y > 5;
    }
    EXPECT_TRUE(bounced);
    EXPECT_TRUE(walker->isDead);
    EXPECT_EQ(player->Health, player->maxHealth);
}

// The fixture gives the runtime no input, so it is the walker that has to close the two units
// between them within 90 frames.
TEST_F(TemplateInLevel, WalkingIntoAWalkerHurtsThePlayer) {
    Copy("Walker", {49, 4});
    rt.Run(90);
    EXPECT_LT(player->Health, player->maxHealth);
}

TEST_F(TemplateInLevel, ACoinBlockHitFromBelowPopsACoinThatLandsWithinReachAndCounts) {
    // A block three units over the ground, its left edge at x 47: the player's jump reaches it.
    auto* block = Copy("CoinBlock", {47, 7})->GetComponent<game::Block>();
    // Under the middle of the block, so that the jump meets its underside and not a corner.
    PutPlayer({47.5f, 4});
    rt.Run(2);
    player->Jump();
    rt.Run(30);
    EXPECT_EQ(block->currentHitLeft, 0);
    auto items = All<game::SpawnItem>();
    // Exactly one item in the whole scene: this also relies on World 1-1 having no other active
    // one at this point.
    ASSERT_EQ(items.size(), 1u);
    // Kept across the pickup. The last check reads this object after it was taken, so a collected
    // coin must be switched off, not destroyed.
    engine::SceneObject* coin = &items[0]->GameObject();
    rt.Run(90);
    engine::Vector2 landed = coin->GetTransform().Position().XY();
    EXPECT_NEAR(landed.y, 4.25f, 0.3f) << "it lies on the ground, not on the block";
    EXPECT_GT(landed.x, 48) << "it falls clear of the block";
    // Counted only once the coin has landed, so the one added below can come from nothing but the
    // pickup.
    int coins = gm->Coin;
    PutPlayer({landed.x, 4});
    rt.Run(3);
    EXPECT_EQ(gm->Coin, coins + 1);
    EXPECT_FALSE(coin->ActiveInHierarchy());
}

// The brick itself is switched off while its debris is a separate object found by name. The debris
// has to exist 20 frames after the jump and be gone 200 frames later.
TEST_F(TemplateInLevel, ABrickHitFromBelowBreaksIntoPiecesThatGoAway) {
    auto* block = Copy("BrickBlock", {47, 7});
    PutPlayer({47.5f, 4});
    rt.Run(2);
    player->Jump();
    rt.Run(20);
    EXPECT_FALSE(block->ActiveInHierarchy());
    EXPECT_NE(rt.ActiveScene().Find("BlockDebris"), nullptr);
    rt.Run(200);
    EXPECT_EQ(rt.ActiveScene().Find("BlockDebris"), nullptr);
}

TEST_F(TemplateInLevel, ASpringLaunchesAPlayerLandingOnItHigherThanAJump) {
    Copy("Spring", {50, 4});
    rt.Run(1);
    PutPlayer({50, 5.5f}, {0, -2});
    // Follows the peak over 90 frames. Taken from the ground at y 4, the check needs a height
    // above 10, which the starting drop from 5.5 cannot reach by itself.
    float highest = 0;
    for (int i = 0; i < 90; ++i) {
        rt.Step();
        highest = std::max(highest, player->GetTransform().Position().y);
    }
    EXPECT_GT(highest - 4, 6) << "a jump reaches 3.5";
}

TEST_F(TemplateInLevel, SpikesHurtAPlayerStandingOnThem) {
    Copy("Spikes", {49, 4});
    rt.Run(1);
    PutPlayer({49.5f, 4.05f});
    rt.Run(5);
    // Exactly one point after five frames on the spikes: damage dealt again on every frame of
    // contact would fail here.
    EXPECT_EQ(player->Health, player->maxHealth - 1);
}

// The same shot has two results depending on the snail's state. After the first it must be in its
// shell and alive; the 40 frames let each shot arrive before its result is read.
TEST_F(TemplateInLevel, ASnailHidesInItsShellAtTheFirstShotAndDiesAtTheSecond) {
    auto* snail = Copy("Snail", {53, 4})->GetComponent<game::EnemyAI>();
    gm->Bullet = 3;
    player->RangeAttack();
    rt.Run(40);
    EXPECT_FALSE(snail->isDead);
    EXPECT_TRUE(snail->isSocking) << "in its shell";
    player->RangeAttack();
    rt.Run(40);
    EXPECT_TRUE(snail->isDead);
}

TEST_F(TemplateInLevel, AShootingWalkerHitsThePlayerWithItsShot) {
    Copy("ShooterWalker", {54, 4});
    rt.Run(200);
    EXPECT_LT(player->Health, player->maxHealth);
    // The player stays in range for all 200 frames, so this also requires that the shots do not
    // kill it in that time.
    EXPECT_GT(player->Health, 0);
}

// At eight units (55 to 47) the bird must keep its x to within 0.01; at four units (55 to 51) it
// must give chase and cover more than one unit in 60 frames.
TEST_F(TemplateInLevel, ABirdHoversUntilThePlayerComesNearThenComesForIt) {
    auto* bird = Copy("Bird", {55, 5})->GetComponent<game::BirdAI>();
    rt.Run(60);
    EXPECT_FALSE(bird->isChasing);
    EXPECT_NEAR(bird->GetTransform().Position().x, 55, 0.01f);
    PutPlayer({51, 4});
    rt.Run(60);
    EXPECT_TRUE(bird->isChasing);
    EXPECT_LT(bird->GetTransform().Position().x, 54);
}

TEST_F(TemplateInLevel, AHangingMonsterDropsWhenThePlayerWalksUnderIt) {
    engine::SceneObject* hanger = Copy("Hanger", {53, 4});
    // The moving part is the Monster child, not the copied root. Its body is kinematic while it
    // hangs and is handed to the physics when it drops, which is what the two IsKinematic checks
    // follow.
    auto* body = hanger->Find("Monster")->GetComponent<engine::Body>();
    rt.Run(30);
    float hung = body->GetTransform().Position().y;
    EXPECT_TRUE(body->IsKinematic());
    PutPlayer({53, 4});
    rt.Run(30);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_LT(body->GetTransform().Position().y, hung - 0.5f);
    EXPECT_GT(body->GetTransform().Position().y, 0) << "the rope holds it";
}

TEST_F(TemplateInLevel, ALeapingFishJumpsOnceThePlayerComesNear) {
    engine::SceneObject* copy = Copy("LeapingFish", {54, 4});
    auto* fish = copy->Find("Fish");
    rt.Run(10);
    PutPlayer({53.5f, 4});
    // The peak is sampled each frame because the fish may be on its way down when the loop ends.
    // Above 8 means more than four units over the spot where it was copied.
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        rt.Step();
        highest = std::max(highest, fish->GetTransform().Position().y);
    }
    EXPECT_GT(highest, 8) << "a leap of several units";
}

TEST_F(TemplateInLevel, AFlameJetBurnsAPlayerStandingInItAndGoesOut) {
    auto* jet = Copy("FlameJet", {49, 4})->GetComponent<game::FlameFire>();
    PutPlayer({49, 4});
    bool fired = false;
    // Ends on the first frame that costs health, so exactly one point can be expected. The firing
    // flag is gathered along the way, as the jet need not still burn when the loop stops.
    for (int i = 0; i < 300 && player->Health == player->maxHealth; ++i) {
        rt.Step();
        fired = fired || jet->IsFiring();
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(player->Health, player->maxHealth - 1);
    // Out of the flame before the wait, so that the 120 frames only watch the jet go out.
    PutPlayer({46, 4});
    rt.Run(120);
    EXPECT_FALSE(jet->IsFiring()) << "the burning clip's end calls Stopped";
}

TEST_F(TemplateInLevel, APathShotSpawnerFiresAtItsMarkerAndTheShotHurts) {
    // Fired from x 56 toward its marker 8 units to the left, through the player at x 50.
    Copy("PathShotSpawner", {56, 4.8f});
    PutPlayer({50, 4});
    rt.Run(240);
    EXPECT_LT(player->Health, player->maxHealth);
}

TEST_F(TemplateInLevel, StonesComeOnceThePlayerPassesTheSpawnersStart) {
    Copy("StoneSpawner", {60, 6});
    // A long wait with the player still at x 47 shows that time alone does not start the stones;
    // moving to x 50 does.
    rt.Run(180);
    EXPECT_TRUE(All<game::ChasingStone>().empty()) << "nothing before the player arrives";
    PutPlayer({50, 4});
    rt.Run(200);
    EXPECT_FALSE(All<game::ChasingStone>().empty());
}

TEST_F(TemplateInLevel, FallingIntoAHoleOfTheLevelKillsThePlayer) {
    // World 1-1's first hole spans x 20..22; its kill zone lies under it.
    PutPlayer({21, 4.5f});
    // Stops as soon as the state leaves Playing, so the height checked below is the one at the
    // moment of death.
    for (int i = 0; i < 120 && gm->State() == game::GameState::Playing; ++i) rt.Step();
    EXPECT_EQ(gm->State(), game::GameState::Dead);
    EXPECT_GT(player->GetTransform().Position().y, -4) << "it dies in the hole, not far below the map";
}

}  // namespace
