/*
 * Puts the player on pick-ups in a headless level, runs a few frames and reads back the changes in
 * coins, bullets, points, health, texts, sounds and visibility. A collected item is deactivated
 * but kept, which is what lets a respawn at its checkpoint show it again. Parameterised suites
 * cover crediting and respawning per component; single tests cover healing, effects, who may
 * collect, checkpoint sections and the coin's spin. Counters are compared with values saved before
 * the contact, so starting totals do not matter.
 */
#include "game/level/Coin.h"
#include "game/level/Coins.h"
#include "game/level/GiveBullet.h"
#include "game/level/GiveHealth.h"
#include "game/level/ItemAddPoint.h"
#include "tests/game/level/LevelObjectScene.h"

#include <cmath>

namespace game::test {
namespace {

// The three counts are increases over the totals before the touch, while texts is the full list of
// floating texts expected in the scene afterwards.
struct PickupCase {
    const char* name;
    const char* component;  // the pick-up's component, as content gives it
    int coins, bullets, points;
    std::vector<std::string> texts;
};

class PickupCredit : public LevelObjectScene, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupCredit, TouchingCreditsOnceAndHides) {
    const PickupCase& c = GetParam();
    LoadLevel(nlohmann::json::array({{{"name", "Item"}, {"position", {10, 0.5}},
                                      {"components", nlohmann::json::array({
                                          {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.5, 0.5}}},
                                          nlohmann::json::parse(c.component)})}}}));
    // Every kind has a sound clip field; give it one so the play can be counted.
    SceneObject* item = Obj("Item");
    // The clip has to be set before the player reaches the item. Lookups for component types the
    // item lacks give null and are skipped.
    if (auto* coin = item->GetComponent<Coin>()) coin->sound = &sfx;
    if (auto* bullet = item->GetComponent<GiveBullet>()) bullet->sound = &sfx;
    if (auto* points = item->GetComponent<ItemAddPoint>()) points->soundEffect = &sfx;
    int coins = gm->Coin, bullets = gm->Bullet, points = gm->Point;

    PutPlayer({10, 0});
    // The player stays on the spot for five frames, so an item that credited on more than one
    // frame of contact would show up in the differences.
    Step(5);

    EXPECT_EQ(gm->Coin - coins, c.coins);
    EXPECT_EQ(gm->Bullet - bullets, c.bullets);
    EXPECT_EQ(gm->Point - points, c.points);
    // Points do not imply a text: the Bullet case adds 5 points and expects an empty list, while
    // Coin adds 25 and expects "25".
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_FALSE(item->ActiveSelf()) << "collected pick-ups are hidden";
    EXPECT_FALSE(item->IsDestroyed()) << "not destroyed: a respawn brings them back";
    EXPECT_EQ(audio.CountPlays("sfx"), 1u);
    // The volume check below dereferences this pointer, so a missing play has to stop the test
    // here. None of the cases sets a volume, so 0.5 is the default.
    ASSERT_NE(audio.LastPlay("sfx"), nullptr);
    EXPECT_FLOAT_EQ(audio.LastPlay("sfx")->volume, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupCredit,
    ::testing::Values(PickupCase{"Coin", R"({"type": "Coin"})", 1, 0, 25, {"25"}},
                      PickupCase{"CoinWithoutPoints", R"({"type": "Coin", "coinToAdd": 3, "pointToAdd": 0})", 3, 0, 0, {}},
                      PickupCase{"Bullet", R"({"type": "GiveBullet"})", 0, 1, 5, {}},
                      PickupCase{"Bullets", R"({"type": "GiveBullet", "bulletToAdd": 4, "pointToAdd": 0})", 0, 4, 0, {}},
                      PickupCase{"Points", R"({"type": "ItemAddPoint", "pointToAdd": 50})", 0, 0, 50, {"+50"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelObjectScene, HealthWithoutEffectHealsPlaysAndHides) {
    LoadLevel(nlohmann::json::parse(R"([{"name": "Heart", "position": [10, 0.5], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]},
        {"type": "GiveHealth", "healthToGive": 3, "soundEffectVolume": 0.8}]}])"));
    Get<GiveHealth>("Heart")->soundEffect = &sfx;
    // Starting at 4 of 10 leaves room for the 3 health given, so the result is 7 and the maximum
    // plays no part.
    player->Health = 4;
    PutPlayer({10, 0});
    Step(3);
    EXPECT_EQ(player->Health, 7);
    EXPECT_FALSE(Obj("Heart")->ActiveSelf());
    EXPECT_EQ(audio.CountPlays("sfx"), 1u);
    EXPECT_FLOAT_EQ(audio.LastPlay("sfx")->volume, 0.8f);
}

TEST_F(LevelObjectScene, EffectsAppearAtThePickUp) {
    // Registered before the level loads, because the coin's Effect refers to it by path.
    rt.content.AddTemplate("templates/Sparkle", nlohmann::json::parse(R"({"name": "Sparkle"})"));
    LoadLevel(nlohmann::json::parse(R"([{"name": "Coin", "position": [10, 0.5], "rotation": 30, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]},
        {"type": "Coin", "Effect": "templates/Sparkle"}]}])"));
    PutPlayer({10, 0});
    Step();
    SceneObject* sparkle = Obj("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->GetTransform().Position().XY(), Vector2(10, 0.5f));
    EXPECT_FLOAT_EQ(sparkle->GetTransform().Rotation(), 30) << "a coin gives its effect its own rotation";
}

TEST_F(LevelObjectScene, OnlyThePlayerCollects) {
    LoadLevel(nlohmann::json::parse(R"([{"name": "Coin", "position": [10, 0.5], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}, {"type": "Coin"}]}])"));
    // Both movers are centred on the coin and so overlap it, while the player is still near x = 0.
    SceneObject* enemy = Mover("Enemy", "Enemies", {10, 0.5f});
    enemy->AddComponent<DamageRecorder>();
    Mover("Shot", "Projectiles", {10, 0.5f}, {0.2f, 0.2f});
    int coins = gm->Coin;
    Step(3);
    EXPECT_TRUE(Obj("Coin")->ActiveSelf());
    EXPECT_EQ(gm->Coin, coins);
}

struct RespawnCase {
    const char* name;
    const char* component;
    bool back;  // shown again after the respawn
};

class PickupRespawn : public LevelObjectScene, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(PickupRespawn, ComesBackAtItsCheckpointAsSet) {
    LoadLevel(nlohmann::json::array({{{"name", "Item"}, {"position", {10, 0.5}},
                                      {"components", nlohmann::json::array({
                                          {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.5, 0.5}}},
                                          nlohmann::json::parse(GetParam().component)})}}}));
    PutPlayer({10, 0});
    Step(2);
    // Confirms that the item was collected; otherwise a case expecting it back would pass with an
    // item that was never hidden.
    ASSERT_FALSE(Obj("Item")->ActiveSelf());

    // The player has to be dead before going back to the checkpoint, as in a real respawn, and one
    // more frame runs before the item is read.
    LevelManager::Instance->KillPlayer();
    gm->GotoCheckPoint();  // back at the first checkpoint, x = 0, whose section holds the item
    Step();
    EXPECT_EQ(Obj("Item")->ActiveSelf(), GetParam().back);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupRespawn,
    ::testing::Values(RespawnCase{"Coin", R"({"type": "Coin"})", true},
                      RespawnCase{"CoinKeptCollected", R"({"type": "Coin", "isRespawnCheckPoint": false})", false},
                      RespawnCase{"Bullet", R"({"type": "GiveBullet"})", true},
                      RespawnCase{"BulletKeptCollected", R"({"type": "GiveBullet", "isRespawnCheckPoint": false})", false},
                      RespawnCase{"Health", R"({"type": "GiveHealth", "healthToGive": 1})", true},
                      RespawnCase{"HealthKeptCollected",
                                  R"({"type": "GiveHealth", "healthToGive": 1, "isRespawnCheckPoint": false})", false},
                      RespawnCase{"PointsAlways", R"({"type": "ItemAddPoint", "pointToAdd": 10})", true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelObjectScene, APickUpOfAnotherSectionStaysCollected) {
    LoadLevel(nlohmann::json::parse(R"([
        {"name": "Early", "position": [10, 0.5], "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}, {"type": "Coin"}]},
        {"name": "Late", "position": [50, 0.5], "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}, {"type": "Coin"}]}])"));
    // Early is taken while the first checkpoint is current, before the one at x = 40 is reached.
    PutPlayer({10, 0});
    Step(2);
    PutPlayer({50, 0});  // passes the second checkpoint on the way
    Step(2);
    // Indices start at 0, so 1 is the checkpoint at x = 40. The respawn has to happen from there
    // for the two coins to differ.
    ASSERT_EQ(LevelManager::Instance->CurrentCheckpointIndex(), 1);

    LevelManager::Instance->KillPlayer();
    gm->GotoCheckPoint();
    Step();
    EXPECT_TRUE(Obj("Late")->ActiveSelf());
    EXPECT_FALSE(Obj("Early")->ActiveSelf()) << "it belongs to the first checkpoint";
}

TEST_F(LevelObjectScene, CoinsSpinWhileActiveAndRestWhenHidden) {
    LoadLevel(nlohmann::json::parse(R"([{"name": "Coin", "position": [10, 3], "rotation": 15,
        "components": [{"type": "Coins"}]}])"));
    Transform& t = Obj("Coin")->GetTransform();
    bool turned = false;
    // Waits up to 120 frames, 2 s, for a turn of more than 1 degree, so the test does not depend
    // on when the shake begins.
    for (int i = 0; i < 120 && !turned; ++i) {
        Step();
        turned = std::fabs(t.LocalRotation() - 15) > 1;
    }
    EXPECT_TRUE(turned) << "the shake turns the coin";
    Obj("Coin")->SetActive(false);
    // No frame runs between hiding the coin and this check, so the deactivation itself has to
    // restore the rotation.
    EXPECT_FLOAT_EQ(t.LocalRotation(), 15) << "hidden, it rests where it started";
    Step(10);
    EXPECT_FLOAT_EQ(t.LocalRotation(), 15);
    Obj("Coin")->SetActive(true);
    Step(30);
    EXPECT_GT(std::fabs(t.LocalRotation() - 15), 0) << "shown again, it spins again";
}

}  // namespace
}  // namespace game::test
