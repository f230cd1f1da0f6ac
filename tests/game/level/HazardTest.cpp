/*
 * Checks the things that act on a player by touch: springs, kill zones and contact damage. Each
 * test loads a short JSON level, places the player inside a trigger with a chosen velocity, steps,
 * and reads back velocity, health, lives or which objects remain. Where an exact velocity is
 * expected the player is frozen, so that its own movement does not change the result. Recorder
 * components on enemies show what damage they were sent.
 */
#include "engine/anim/Animator.h"
#include "game/level/GiveDamageToPlayer.h"
#include "game/level/KillPlayerOnTouch.h"
#include "game/level/Spring.h"
#include "tests/game/level/LevelObjectScene.h"

namespace game::test {
namespace {

using Json = nlohmann::json;

// A spring whose origin is its foot at (10, 0); its trigger reaches 0.6 up.
constexpr const char* kSpring = R"([{"name": "Spring", "layer": "Triggers", "position": [10, 0], "components": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 0.6], "offset": [0, 0.3]},
    {"type": "Animator"}, {"type": "Spring", "pushUp": 18, "soundEffectVolume": 0.7}]}])";

struct SpringCase {
    const char* name;
    float feetY;  // where the player's feet come into the trigger
    bool launched;
};

class SpringLanding : public LevelObjectScene, public ::testing::WithParamInterface<SpringCase> {};

// The downward speed is the same in each case; only the height of the feet differs, so that alone
// decides the launch.
TEST_P(SpringLanding, LaunchesOnlyAPlayerComingFromAbove) {
    LoadLevel(Json::parse(kSpring));
    Get<Spring>("Spring")->soundEffect = &sfx;
    FreezePlayer();
    PutPlayer({10, GetParam().feetY}, {3, -6});
    Step();
    auto* anim = Get<engine::Animator>("Spring");
    if (GetParam().launched) {
        EXPECT_EQ(player->velocity, Vector3(3, 18, 0)) << "horizontal speed kept, vertical replaced";
        EXPECT_TRUE(anim->IsTriggerSet("push"));
        EXPECT_EQ(audio.CountPlays("sfx"), 1u);
        EXPECT_FLOAT_EQ(audio.LastPlay("sfx")->volume, 0.7f);
    } else {
        EXPECT_EQ(player->velocity, Vector3(3, -6, 0));
        EXPECT_FALSE(anim->IsTriggerSet("push"));
        EXPECT_EQ(audio.CountPlays("sfx"), 0u);
    }
}

// The limit is 0.2 above the spring's origin and is strict: feet at 0.21 launch, feet at 0.2 do
// not.
INSTANTIATE_TEST_SUITE_P(Cases, SpringLanding,
                         ::testing::Values(SpringCase{"FromAbove", 0.5f, true}, SpringCase{"JustAboveTheOffset", 0.21f, true},
                                           SpringCase{"AtTheOffset", 0.2f, false},
                                           SpringCase{"FromTheSide", 0.0f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelObjectScene, ASpringLaunchesOnEveryNewLanding) {
    LoadLevel(Json::parse(kSpring));
    for (int landing = 0; landing < 2; ++landing) {
        PutPlayer({10, 0.5f}, {0, -6});
        Step();
        // The player is not frozen here, so its own movement may take something off the push of 18
        // before the check.
        EXPECT_GT(player->velocity.y, 15) << "landing " << landing;
        // Leaves the trigger so that the next pass is a new contact.
        PutPlayer({0, 0});
        Step();
    }
}

// The zone covers x 18 to 22 and y -1 to 1.
constexpr const char* kPit = R"([{"name": "Pit", "layer": "Triggers", "position": [20, 0], "components": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [4, 2]}, {"type": "KillPlayerOnTouch"}]}])";

TEST_F(LevelObjectScene, AKillZoneKillsALivePlayerOnce) {
    LoadLevel(Json::parse(kPit));
    int lives = Lives();
    PutPlayer({20, 0});
    // Three frames inside the zone must still cost only one life.
    Step(3);
    EXPECT_FALSE(player->isPlaying);
    EXPECT_EQ(gm->State(), GameState::Dead);
    EXPECT_EQ(Lives(), lives - 1);

    PutPlayer({10, 0});
    Step();
    PutPlayer({20, 0});  // a dead player falling back in is not killed again
    Step(3);
    EXPECT_EQ(Lives(), lives - 1);
}

TEST_F(LevelObjectScene, AKillZoneSparesAPlayerWhoFinished) {
    LoadLevel(Json::parse(kPit));
    int lives = Lives();
    // Finishing comes before the fall, so the zone must look at the game's state and not just at
    // who touched it.
    gm->GameFinish();
    PutPlayer({20, 0});
    Step(3);
    EXPECT_EQ(gm->State(), GameState::Finish);
    EXPECT_EQ(Lives(), lives);
}

struct ZoneCase {
    const char* name;
    bool killEnemies, killAnything;
    // playerGone means the player object is deactivated; playerKilled means a life was lost. The
    // two are separate outcomes.
    bool enemyGone, plainGone, playerGone, playerKilled;
};

class KillZoneTargets : public LevelObjectScene, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(KillZoneTargets, WhatTheZoneTakes) {
    const ZoneCase& c = GetParam();
    Json pit = Json::parse(kPit);
    // Component 1 is the KillPlayerOnTouch entry; component 0 is its collider.
    pit[0]["components"][1]["killEnemies"] = c.killEnemies;
    pit[0]["components"][1]["killAnything"] = c.killAnything;
    LoadLevel(pit);
    int lives = Lives();
    // Enemy, rock and player all stand inside x 18 to 22, so the flags alone decide who is taken.
    SceneObject* enemy = Mover("Enemy", "Enemies", {19, 0.5f});
    enemy->AddComponent<DamageRecorder>();
    SceneObject* plain = Mover("Rock", "Default", {21, 0.5f});
    PutPlayer({20, 0});
    Step(2);
    EXPECT_EQ(!enemy->ActiveSelf(), c.enemyGone);
    EXPECT_EQ(!plain->ActiveSelf(), c.plainGone);
    EXPECT_EQ(!player->GameObject().ActiveSelf(), c.playerGone);
    EXPECT_EQ(Lives() < lives, c.playerKilled);
}

// With killAnything the player is switched off like any other object and loses no life; otherwise
// it is killed in the normal way and its object stays active.
INSTANTIATE_TEST_SUITE_P(Flags, KillZoneTargets,
                         ::testing::Values(ZoneCase{"PlayerOnly", false, false, false, false, false, true},
                                           ZoneCase{"Enemies", true, false, true, false, false, true},
                                           ZoneCase{"Anything", false, true, true, true, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// A walking enemy with its origin at its feet, (10, 0), that hurts on contact and can be stomped.
constexpr const char* kEnemy = R"([{"name": "Enemy", "layer": "Enemies", "position": [10, 0], "components": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1], "offset": [0, 0.5]},
    {"type": "GiveDamageToPlayer", "DamageToPlayer": 2, "canBeKillOnHead": true, "damageOnHead": 1,
     "pushPlayer": [0, 12]}]}])";

class ContactDamage : public LevelObjectScene {
protected:
    void SetUp() override {
        LevelObjectScene::SetUp();
        LoadLevel(Json::parse(kEnemy));
        // Added beside the damage component so that it receives what a stomp sends to the enemy.
        enemy = Obj("Enemy")->AddComponent<DamageRecorder>();
        FreezePlayer();
    }
    DamageRecorder* enemy = nullptr;
};

TEST_F(ContactDamage, AStompFromAboveBouncesThePlayerAndHurtsTheEnemy) {
    PutPlayer({10.2f, 0.9f}, {2, -8});
    Step();
    // The push replaces the whole velocity, so the sideways speed of 2 is gone as well.
    EXPECT_EQ(player->velocity, Vector3(0, 12, 0));
    EXPECT_EQ(player->Health, 10) << "the stomping player is not hurt";
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].damage, 1);
    EXPECT_EQ(enemy->hits[0].force, Vector2(0, 0));
    EXPECT_EQ(enemy->hits[0].instigator, Obj("Enemy"));
    // The hit point is the player's own position, not the enemy's.
    EXPECT_EQ(enemy->hits[0].hitPoint, Vector2(10.2f, 0.9f));
}

struct SideCase {
    const char* name;
    float x;  // the player's x, the enemy stands at 10
    float feetY;
    Vector2 velocity;
    Vector2 push;
};

class SideContact : public ContactDamage, public ::testing::WithParamInterface<SideCase> {};

// Sideways, the push keeps the incoming speed held between 10 and 15 and points away from the
// enemy: 20 becomes 15, 0 becomes 10, 12 stays 12. Vertically, it reverses the motion with a size
// held between 5 and 15: -7 becomes 7, 30 becomes -15, and standing still gives -5.
TEST_P(SideContact, HurtsAndPushesAwayAgainstTheVerticalMotion) {
    const SideCase& c = GetParam();
    PutPlayer({c.x, c.feetY}, c.velocity);
    Step();
    EXPECT_EQ(player->velocity.XY(), c.push);
    EXPECT_EQ(player->Health, 8);
    EXPECT_TRUE(enemy->hits.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideContact,
    ::testing::Values(SideCase{"RunningInFromTheLeft", 9.4f, 0, {20, 0}, {-15, -5}},
                      SideCase{"StandingLeft", 9.4f, 0, {0, 0}, {-10, -5}},
                      SideCase{"StandingRight", 10.6f, 0, {0, 0}, {10, -5}},
                      SideCase{"FallingOnTheRight", 10.6f, 0.1f, {-12, -7}, {12, 7}},
                      SideCase{"RisingFast", 10.6f, 0.1f, {0, 30}, {10, -15}},
                      SideCase{"JustBelowTheStompHeight", 10, 0.2f, {0, -6}, {10, 6}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelObjectScene, SpikesHurtAtMostOncePerRateDamage) {
    LoadLevel(Json::parse(R"([{"name": "Spikes", "layer": "Triggers", "position": [20, 0], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 1], "offset": [0, 0.5]},
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 1}]}])"));
    // Enough health to live through all the hits, so death cannot end the count early.
    player->maxHealth = player->Health = 100;
    PutPlayer({15, 0});
    // Contact lasts the whole time and the spikes are 40 wide, so pushes do not carry the player
    // out. At 0.2 s, or 12 frames, between hits, 60 frames give 5.
    Step(60);
    EXPECT_EQ(player->Health, 95) << "five hits in one second at a rate of 0.2 s";
}

// With no damage set, the contact must neither hurt nor push; the incoming speed of 4 has to
// survive unchanged.
TEST_F(LevelObjectScene, NoSideDamageWithoutDamageToPlayer) {
    LoadLevel(Json::parse(R"([{"name": "Thing", "layer": "Triggers", "position": [10, 0], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1], "offset": [0, 0.5]},
        {"type": "GiveDamageToPlayer"}]}])"));
    FreezePlayer();
    PutPlayer({9.5f, 0}, {4, 0});
    Step();
    EXPECT_EQ(player->velocity, Vector3(4, 0, 0));
    EXPECT_EQ(player->Health, 10);
}

TEST_F(LevelObjectScene, ADeadPlayerTakesNoContactDamage) {
    LoadLevel(Json::parse(kEnemy));
    player->Kill();
    FreezePlayer();
    PutPlayer({9.5f, 0}, {0, 0});
    Step();
    // A living player standing left of this enemy would have been pushed to (-10, -5).
    EXPECT_EQ(player->velocity, Vector3(0, 0, 0));
}

TEST_F(LevelObjectScene, AHazardThatBreaksOnTheHitLeavesItsEffect) {
    rt.content.AddTemplate("templates/Poof", Json::parse(R"({"name": "Poof"})"));
    LoadLevel(Json::parse(R"([{"name": "Thorn", "layer": "Triggers", "position": [10, 0.5], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]},
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 1, "isDestroyWhenHitPlayer": true,
         "DestroyFx": "templates/Poof"}]}])"));
    PutPlayer({10, 0});
    Step();
    // The lookup finds nothing at all, unlike a broken block, which stays in the scene inactive.
    EXPECT_EQ(Obj("Thorn"), nullptr) << "destroyed, for good";
    ASSERT_NE(Obj("Poof"), nullptr);
    EXPECT_EQ(Obj("Poof")->GetTransform().Position().XY(), Vector2(10, 0.5f));
    EXPECT_EQ(player->Health, 9);
}

}  // namespace
}  // namespace game::test
