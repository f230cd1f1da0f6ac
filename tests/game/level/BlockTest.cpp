/*
 * Checks a block that the player hits from below: it stops the rise, counts hits down, pops out
 * treasure, kills enemies on top, and finally breaks or shows a used-up picture. Each test loads a
 * block from a few JSON fields merged into a shared node, then places a player by hand just under
 * it and steps one frame per contact. Moving the player away between hits matters, since a hit
 * needs a new contact. The later tests respawn through the game manager, and the last lets the
 * real jump do the hitting.
 */
#include "game/level/Block.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Controller2D.h"
#include "tests/game/level/LevelObjectScene.h"

namespace game::test {
namespace {

// The block's origin is the middle of its bottom edge at (10, 3): the solid tile spans y 3..4 on a child,
// the trigger reaches 0.2 below it, and the spawn point sits on top.
nlohmann::json BlockNode(const std::string& fields, float triggerWidth = 1) {
    auto node = nlohmann::json::parse(R"({"name": "Block", "layer": "Triggers", "position": [10, 3],
        "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1.2], "offset": [0, 0.4]},
            {"type": "SpriteRenderer"}, {"type": "Animator"}],
        "children": [
            {"name": "Solid", "layer": "Ground", "position": [0, 0.5],
             "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
            {"name": "Top", "position": [0, 1.25]}]})");
    // Component 0 is the trigger, so only the contact area widens; the solid child stays 1 wide.
    node["components"][0]["size"][0] = triggerWidth;
    auto block = nlohmann::json::parse(fields);
    block["type"] = "Block";
    // The path starts at the block itself and leads to its child, whose local 1.25 puts the spawn
    // point at y 4.25.
    block["spawnPoint"] = "Block/Top";
    node["components"].push_back(block);
    return node;
}

class BlockTest : public LevelObjectScene {
protected:
    void LoadBlock(const std::string& fields, float triggerWidth = 1) {
        // The templates come before the level because the block's fields may name them.
        rt.content.AddTemplate("templates/TreasureA", nlohmann::json::parse(R"({"name": "TreasureA"})"));
        rt.content.AddTemplate("templates/TreasureB", nlohmann::json::parse(R"({"name": "TreasureB"})"));
        rt.content.AddTemplate("templates/Debris", nlohmann::json::parse(R"({"name": "Debris"})"));
        LoadLevel(nlohmann::json::array({BlockNode(fields, triggerWidth)}));
        block = Get<Block>("Block");
        ASSERT_NE(block, nullptr);
        block->soundDestroy = &sfx;
        block->soundSpawn = &sfx2;
        // The sprites have no files behind them, so they are set by hand. The current and the
        // remembered picture must match, or a respawn would restore something other than the start
        // sprite.
        block->spriteRenderer->sprite = &startSprite;
        block->oldSprite = &startSprite;
        block->imageBlockStatic = &usedSprite;
        FreezePlayer();
    }

    /// The player's head comes into the trigger under the block, rising; one frame of contacts.
    void HeadUnder(float x = 10, Vector2 velocity = {2, 4}) {
        // The player is 1.375 tall, so feet at 3 - 1.375 - 0.1 = 1.525 put the head at 2.9: 0.1
        // inside the trigger, which starts at 2.8, and 0.1 short of the tile at 3.
        PutPlayer({x, 3 - 1.375f - 0.1f}, velocity);
        Step();
    }
    /// Out of the trigger again, so the next contact is a new one.
    void Away() {
        PutPlayer({-5, 0});
        Step();
    }
    // Each round is a full entry and exit; staying in the trigger would not test separate hits.
    void Hits(int n) {
        for (int i = 0; i < n; ++i) {
            HeadUnder();
            Away();
        }
    }

    Block* block = nullptr;
    engine::Sprite startSprite{"start"}, usedSprite{"used"};
};

TEST_F(BlockTest, AHitFromBelowBumpsThePlayerAndFiresHit) {
    LoadBlock(R"({"maxHit": 2})");
    HeadUnder(10, {2, 4});
    EXPECT_EQ(player->velocity.x, 2) << "the horizontal speed is kept";
    EXPECT_EQ(player->velocity.y, 0) << "the rise is stopped";
    EXPECT_TRUE(block->anim->IsTriggerSet("hit"));
    EXPECT_EQ(block->currentHitLeft, 1);
}

struct ApproachCase {
    const char* name;
    float x;          // the player's x under a block at x = 10 whose trigger is 2 wide
    float velocityY;  // when the head enters the trigger
    bool hit;
};

class BlockApproach : public BlockTest, public ::testing::WithParamInterface<ApproachCase> {};

// The trigger is widened to 2, x 9 to 11, so that players off to the side still touch it and the
// block's own test of position and speed decides.
TEST_P(BlockApproach, OnlyAPlayerDirectlyBelowAndNotFallingHits) {
    LoadBlock(R"({"maxHit": 5})", 2);
    HeadUnder(GetParam().x, {0, GetParam().velocityY});
    EXPECT_EQ(block->currentHitLeft, GetParam().hit ? 4 : 5);
}

// A slow sink of -1 still counts as a hit while -5 does not, so the speed limit lies below zero.
// The tile spans x 9.5 to 10.5: a centre 0.3 past its edge hits, one 0.5 past it does not.
INSTANTIATE_TEST_SUITE_P(Cases, BlockApproach,
                         ::testing::Values(ApproachCase{"Rising", 10, 5, true},
                                           ApproachCase{"StillAtTheApex", 10, 0, true},
                                           ApproachCase{"SinkingSlowly", 10, -1, true},
                                           ApproachCase{"Falling", 10, -5, false},
                                           ApproachCase{"UnderTheLeftCorner", 9.2f, 5, true},
                                           ApproachCase{"UnderTheRightCorner", 10.8f, 5, true},
                                           ApproachCase{"BesideTheBlock", 11.0f, 5, false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct BlockHitCase {
    const char* name;
    const char* fields;
    int hits;
    bool active;
    int hitsLeft;
    int points;
    bool used;  // shows the used-up picture
};

class BlockHits : public BlockTest, public ::testing::WithParamInterface<BlockHitCase> {};

TEST_P(BlockHits, HitsCountDownToBreakingOrUsedUp) {
    const BlockHitCase& c = GetParam();
    LoadBlock(c.fields);
    int points = gm->Point;
    Hits(c.hits);
    // A broken block is deactivated, not destroyed, so its component can still be read below.
    EXPECT_EQ(Obj("Block")->ActiveSelf(), c.active);
    EXPECT_EQ(block->currentHitLeft, c.hitsLeft);
    EXPECT_EQ(gm->Point - points, c.points);
    EXPECT_EQ(block->spriteRenderer->sprite, c.used ? &usedSprite : &startSprite);
}

// With no fields a block takes one hit and gives 100 points, and a maxHit of 0 behaves the same.
// Rocky blocks give no points and stay active; four hits on a maxHit of 2 leave the count at 0,
// not -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockHits,
    ::testing::Values(BlockHitCase{"OneHitBreaks", R"({})", 1, false, 0, 100, false},
                      BlockHitCase{"ZeroHitsCountAsOne", R"({"maxHit": 0})", 1, false, 0, 100, false},
                      BlockHitCase{"ThreeHitsTwoTaken", R"({"maxHit": 3})", 2, true, 1, 0, false},
                      BlockHitCase{"ThreeHitsBreak", R"({"maxHit": 3, "pointToAdd": 250})", 3, false, 0, 250, false},
                      BlockHitCase{"RockyUsedUp", R"({"blockTyle": "Rocky", "maxHit": 2})", 2, true, 0, 0, true},
                      BlockHitCase{"RockyStaysUsedUp", R"({"blockTyle": "Rocky", "maxHit": 2})", 4, true, 0, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BlockTest, BreakingShowsPointsPlaysTheSoundAndSpawnsTheEffect) {
    LoadBlock(R"({"DestroyEffect": "templates/Debris"})");
    Hits(1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"100"});
    EXPECT_EQ(audio.CountPlays("sfx"), 1u);
    ASSERT_NE(Obj("Debris"), nullptr);
    // The effect appears at the block's origin, the middle of its bottom edge, not at the spawn
    // point on top.
    EXPECT_EQ(Obj("Debris")->GetTransform().Position().XY(), Vector2(10, 3));
}

TEST_F(BlockTest, EveryHitPopsOneTreasureAndOnlyTheSpawnSoundIsHeardOnTheBreak) {
    LoadBlock(R"({"maxHit": 3, "Treasure": ["templates/TreasureA", "templates/TreasureB"]})");
    Hits(2);
    // Only the sum is checked, because either treasure may come out on a given hit.
    EXPECT_EQ(Count("TreasureA") + Count("TreasureB"), 2u);
    HeadUnder();
    EXPECT_EQ(Count("TreasureA") + Count("TreasureB"), 3u);
    EXPECT_FALSE(Obj("Block")->ActiveSelf());
    EXPECT_EQ(audio.CountPlays("sfx2"), 3u);
    EXPECT_EQ(audio.CountPlays("sfx"), 0u) << "no destroy sound when an item pops out on the breaking hit";
    for (auto* o : Scene().RootObjects()) {
        // rfind with position 0 tests for a prefix, which skips the block, the player and the rest
        // of the scene.
        if (o->name.rfind("Treasure", 0) != 0) continue;
        // Block origin 3 plus the spawn point's local 1.25 gives 4.25.
        EXPECT_EQ(o->GetTransform().Position().XY(), Vector2(10, 4.25f));
    }
}

TEST_F(BlockTest, AUsedUpRockyBlockNeitherBumpsNorSpawns) {
    LoadBlock(R"({"blockTyle": "Rocky", "Treasure": ["templates/TreasureA"]})");
    Hits(1);
    ASSERT_EQ(Count("TreasureA"), 1u);
    // The first hit used the block up, as maxHit defaults to one. The new contact must leave the
    // rise of 6 untouched, where a live block would have set it to 0.
    HeadUnder(10, {1, 6});
    EXPECT_EQ(player->velocity.y, 6) << "not bumped";
    EXPECT_EQ(Count("TreasureA"), 1u);
    EXPECT_TRUE(Obj("Block/Solid")->ActiveInHierarchy()) << "still solid";
}

TEST_F(BlockTest, EnemiesOnTopDieWhateverTheirHealth) {
    LoadBlock(R"({"pushEnemyUp": 9})");
    // All three stand above the tile's top at y 4. One is on the enemy layer and over the block,
    // one is 3 units aside, and one is over the block but on another layer.
    SceneObject* onTop = Mover("Walker", "Enemies", {10, 4.4f});
    auto* top = onTop->AddComponent<DamageRecorder>();
    auto* aside = Mover("Other", "Enemies", {13, 4.4f})->AddComponent<DamageRecorder>();
    auto* notEnemy = Mover("Crate", "Default", {10, 4.4f})->AddComponent<DamageRecorder>();
    Step();
    HeadUnder();
    ASSERT_EQ(top->hits.size(), 1u);
    EXPECT_EQ(top->hits[0].damage, 10000);
    EXPECT_EQ(top->hits[0].force, Vector2(0, 9));
    EXPECT_EQ(top->hits[0].instigator, Obj("Block"));
    EXPECT_TRUE(aside->hits.empty());
    EXPECT_TRUE(notEnemy->hits.empty()) << "only the \"Enemies\" layer is checked";
}

TEST_F(BlockTest, ARespawnBringsBlocksBackIntact) {
    LoadBlock(R"({"maxHit": 2})");
    Hits(2);
    ASSERT_FALSE(Obj("Block")->ActiveSelf());
    LevelManager::Instance->KillPlayer();
    gm->GotoCheckPoint();
    // No frame runs after GotoCheckPoint, so the reset must happen within that call, and it must
    // reach the block even though it is inactive.
    EXPECT_TRUE(Obj("Block")->ActiveSelf());
    EXPECT_EQ(block->currentHitLeft, 2);
    EXPECT_EQ(block->spriteRenderer->sprite, &startSprite);
}

TEST_F(BlockTest, ARespawnGivesAUsedRockyBlockItsPictureBack) {
    LoadBlock(R"({"blockTyle": "Rocky"})");
    Hits(1);
    ASSERT_EQ(block->spriteRenderer->sprite, &usedSprite);
    LevelManager::Instance->KillPlayer();
    gm->GotoCheckPoint();
    EXPECT_EQ(block->spriteRenderer->sprite, &startSprite);
    EXPECT_EQ(block->currentHitLeft, 1);
}

TEST_F(BlockTest, AJumpingPlayerBreaksTheBlockWithItsHead) {
    LoadBlock(R"({})");
    // LoadBlock froze the player; this test needs its own movement and collisions back.
    player->SetEnabled(true);
    PutPlayer({10, 0});
    // Gives the controller time to find the ground, since the jump below starts from standing.
    Step(5);
    ASSERT_TRUE(player->controller->collisions.below);
    player->Jump();
    // Stops at the break, or after 60 frames if the block is never hit.
    for (int i = 0; i < 60 && Obj("Block")->ActiveSelf(); ++i) Step();
    EXPECT_FALSE(Obj("Block")->ActiveSelf());
    // With feet plus 1.375 below 3, the block was hit through the 0.2 of trigger under the tile
    // and not by overlapping the tile.
    EXPECT_LT(player->GetTransform().Position().y + 1.375f, 3.0f) << "the head never went into the tile";
}

}  // namespace
}  // namespace game::test
