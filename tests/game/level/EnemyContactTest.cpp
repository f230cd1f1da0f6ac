// Blocks and contact damage acting on real enemies.
#include "game/enemies/EnemyAI.h"
#include "game/enemies/RegisterEnemies.h"
#include "tests/game/level/LevelObjectScene.h"

namespace game::test {
namespace {

using Json = nlohmann::json;

// It does not move, so contacts happen where the tests place the player, and its 1000 health would
// outlast many ordinary hits of 1.
constexpr const char* kWalker = R"({"name": "Walker", "layer": "Enemies", "position": [10, 0], "components": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.8, 1], "offset": [0, 0.5]},
    {"type": "Controller2D", "collisionMask": ["Ground"]},
    {"type": "EnemyAI", "moveSpeed": 0, "healthType": "HealthAmount", "health": 1000},
    {"type": "GiveDamageToPlayer", "DamageToPlayer": 1, "canBeKillOnHead": true, "damageOnHead": 1}]})";

class EnemyContactTest : public LevelObjectScene {
protected:
    // The enemy types must be registered before a test loads a level that names them.
    void SetUp() override {
        LevelObjectScene::SetUp();
        RegisterEnemies(rt.registry);
    }
    EnemyAI* Walker() { return Get<EnemyAI>("Walker"); }
};

TEST_F(EnemyContactTest, AnEnemyOnAHitBlockDiesWhateverItsHealth) {
    Json walker = Json::parse(kWalker);
    // Puts the walker's feet at y 4, exactly on top of the tile.
    walker["position"] = {10, 4};
    LoadLevel(Json::array({Json::parse(R"({"name": "Block", "layer": "Triggers", "position": [10, 3],
        "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1.2], "offset": [0, 0.4]},
            {"type": "Block", "maxHit": 3, "spawnPoint": "Block/Top"}],
        "children": [
            {"name": "Solid", "layer": "Ground", "position": [0, 0.5],
             "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
            {"name": "Top", "position": [0, 1.25]}]})"),
                           walker}));
    ASSERT_FALSE(Walker()->isDead);
    FreezePlayer();
    // The head reaches y 2.9, inside the trigger but below the tile.
    PutPlayer({10, 3 - 1.375f - 0.1f}, {0, 4});
    Step();
    EXPECT_TRUE(Walker()->isDead);
    EXPECT_TRUE(Obj("Block")->ActiveSelf()) << "two hits left";
}

TEST_F(EnemyContactTest, AStompHurtsTheEnemyAndASideContactHurtsThePlayer) {
    LoadLevel(Json::array({Json::parse(kWalker)}));
    // Counts hits instead of health, so one stomp shows as exactly one of the two hits used up.
    Walker()->healthType = EnemyAI::HealthType::HitToKill;
    Walker()->maxHitToKill = Walker()->currentHitLeft = 2;
    FreezePlayer();

    // The walker's trigger starts at x 9.6; from 9.4 on the ground the player overlaps its side,
    // costing 1 of 10 health.
    PutPlayer({9.4f, 0});
    Step();
    EXPECT_EQ(player->Health, 9);
    EXPECT_EQ(Walker()->currentHitLeft, 2);

    PutPlayer({0, 0});
    Step(20);  // past rateDamage, out of contact
    // Feet at 0.8 are near the top of the 1 high trigger and moving down, which makes this a
    // stomp.
    PutPlayer({10, 0.8f}, {0, -6});
    Step();
    // The walker's JSON sets no push, so this is the default value.
    EXPECT_EQ(player->velocity, Vector3(0, 10, 0)) << "bounced off the head with pushPlayer";
    EXPECT_EQ(Walker()->currentHitLeft, 1);
    EXPECT_EQ(player->Health, 9);
}

}  // namespace
}  // namespace game::test
