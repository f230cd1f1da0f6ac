/*
 * Drives one basic enemy through a simulated level and checks how it takes damage, dies, gets
 * pushed back, turns, shoots, respawns and freezes at the end of the game. Tests place an enemy on
 * the floor, set its fields, step the runtime to let it start, then hit it or move the player and
 * step again by whole frames. Many results depend on the push-back wait: a lethal hit on this
 * enemy completes its death when that wait ends, so assertions sit just before or just after it.
 * Parameterised suites cover damage counting, push-back direction and the turn rule.
 */
#include "game/enemies/EnemyAI.h"

#include "game/enemies/SimpleProjectile.h"
#include "tests/game/enemies/EnemyScene.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

class EnemyAITest : public EnemyScene {
protected:
    /// An enemy standing on the ground at x, started and settled.
    EnemyAI* StandingEnemy(float x = 0) {
        // The floor's top is at y = 0, so a box 1 unit high centred at 0.5 rests exactly on it and
        // has no distance to fall.
        auto* e = Enemy<EnemyAI>({x, 0.5f});
        Step(2);
        EXPECT_TRUE(e->controller->collisions.below);
        return e;
    }
    static bool CollidersOn(const EnemyAI& e) {
        // Looks at the box alone; a test that adds another collider has to check that one itself.
        auto* box = e.GetComponent<engine::BoxCollider2D>();
        return box->Enabled() && box->Attached();
    }
    // Without an explicit instigator each call creates a new plain object, which carries no block,
    // so the damage follows the ordinary counting rules. The zero default force makes the enemy
    // stand still during the push-back.
    void Hit(EnemyAI& e, float damage = 1, Vector2 force = {0, 0}, engine::SceneObject* by = nullptr) {
        e.TakeDamage(damage, force, by ? by : Instigator(), Pos(e));
    }
};

// One way of wearing an enemy down. HitToKill rows are decided by maxHitToKill, HealthAmount rows
// by health and damage; the other numbers are set to values that would give a different count if
// they were used by mistake, where the row has room for that.
struct CountCase {
    const char* name;
    EnemyAI::HealthType type;
    int maxHitToKill;
    float health;
    float damage;
    int hitsToKill;
};

class DamageCountTest : public EnemyAITest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DamageCountTest, DiesOnExactlyTheLethalHit) {
    const CountCase& c = GetParam();
    auto* e = Enemy<EnemyAI>({0, 0.5f});
    // These are written before the first step because the enemy takes its working counters from
    // them when it starts.
    e->healthType = c.type;
    e->maxHitToKill = c.maxHitToKill;
    e->health = c.health;
    Step(2);
    for (int hit = 1; hit <= c.hitsToKill; ++hit) {
        EXPECT_FALSE(e->isDead) << "before hit " << hit;
        Hit(*e, c.damage);
        // Waits out the push-back so that the next hit is a separate one and a lethal hit has
        // completed its death. With health 30 and damage 10, the enemy is still alive before hits
        // 1, 2 and 3, and dead after the third.
        Step(Frames(EnemyAI::pushBackTime) + 1);
    }
    EXPECT_TRUE(e->isDead);
    EXPECT_FALSE(e->isPlaying);
    EXPECT_FALSE(CollidersOn(*e));
    // The lethal hit plays the hurt sound too, so three hits give three hurt sounds and one death
    // sound.
    EXPECT_EQ(audio.CountPlays("hurt"), size_t(c.hitsToKill));
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
}

// Reaching zero counts as dead: 25 less 12.5 twice is exactly 0 in floating point, and the second
// hit kills. Zero starting health still needs one hit, since the loop checks that the enemy is
// alive before it.
INSTANTIATE_TEST_SUITE_P(
    Counting, DamageCountTest,
    ::testing::Values(CountCase{"OneHitEvenWithZeroDamage", EnemyAI::HealthType::HitToKill, 1, 0, 0, 1},
                      CountCase{"HitsIgnoreTheirDamage", EnemyAI::HealthType::HitToKill, 3, 0, 1000, 3},
                      CountCase{"ZeroHealthDiesFirstHit", EnemyAI::HealthType::HealthAmount, 1, 0, 0, 1},
                      CountCase{"HealthDrainsByDamage", EnemyAI::HealthType::HealthAmount, 1, 30, 10, 3},
                      CountCase{"HealthReachingExactlyZero", EnemyAI::HealthType::HealthAmount, 1, 25, 12.5f, 2},
                      CountCase{"BlockDamageKills", EnemyAI::HealthType::HealthAmount, 5, 500, 10000, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EnemyAITest, AnInstigatorCarryingABlockKillsWhateverTheHealth) {
    auto* e = Enemy<EnemyAI>({0, 0.5f});
    e->healthType = EnemyAI::HealthType::HealthAmount;
    e->health = 1e6f;
    Step(2);
    Hit(*e, 1, {0, 0}, BlockInstigator());
    EXPECT_TRUE(e->isDead);
    // The hit still takes its ordinary damage of 1, leaving 999999, so the death comes from the
    // block and not from the health running out.
    EXPECT_FLOAT_EQ(e->currentHealth, 1e6f - 1);
}

TEST_F(EnemyAITest, DeathGrantsPointsShowsTheTextLeavesEffectsAndSwitchesCollidersOff) {
    auto* e = Enemy<EnemyAI>({3, 0.5f});
    e->pointToGivePlayer = 150;
    e->DestroyEffect = effect;
    e->HurtEffect = effect;
    e->spawnItemWhenDead = item;
    // A child placed 2 units above the enemy, so an item dropped at the enemy's own centre would
    // miss the height checked below.
    auto* muzzle = Scene().CreateObject("Muzzle", &e->GameObject());
    muzzle->GetTransform().SetLocalPosition({0, 2, 0});
    e->PointSpawn = muzzle;
    auto* circle = e->GameObject().AddComponent<engine::CircleCollider2D>();
    Step(2);
    int pointsBefore = gm->Point;

    Hit(*e, 1, {0, 0});
    // No frame has run since the hit, so whatever is seen here happened inside the damage call
    // itself.
    EXPECT_EQ(CountNamed("Effect"), 1) << "the hurt effect, at once";
    EXPECT_EQ(gm->Point, pointsBefore) << "the death waits for the push-back";
    Step(Frames(EnemyAI::pushBackTime) + 1);

    EXPECT_EQ(gm->Point, pointsBefore + 150);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "+150");
    EXPECT_EQ(texts[0]->color, (Color{1, 235 / 255.0f, 4 / 255.0f, 1}));
    // Both fields share one template, so the total tells them apart: one effect from the hit, a
    // second from the death.
    EXPECT_EQ(CountNamed("Effect"), 2) << "hurt and destroy effects";
    // The search covers root objects, so the drop has to be spawned on its own and not as a child
    // of the enemy.
    auto* dropped = FindNamed("Item");
    ASSERT_NE(dropped, nullptr);
    EXPECT_NEAR(dropped->GetTransform().Position().y, muzzle->GetTransform().Position().y, 1e-4f);
    EXPECT_FALSE(CollidersOn(*e));
    EXPECT_FALSE(circle->Enabled());

    // Further hits on the dead enemy change nothing.
    Hit(*e);
    Step(30);
    EXPECT_EQ(audio.CountPlays("hurt"), 1u);
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
    EXPECT_EQ(gm->Point, pointsBefore + 150);
    EXPECT_EQ(CountNamed("Effect"), 2);
}

TEST_F(EnemyAITest, HitsDuringTheLethalPushBackChangeNothing) {
    auto* e = StandingEnemy();
    e->pointToGivePlayer = 10;
    e->HurtEffect = effect;
    Hit(*e);
    // Five frames are well inside the push-back, so the second hit arrives after the lethal one
    // but before the death completes.
    Step(5);
    Hit(*e);
    Step(Frames(EnemyAI::pushBackTime) + 1);
    EXPECT_EQ(audio.CountPlays("hurt"), 1u);
    EXPECT_EQ(CountNamed("Effect"), 1);
    // A second death would have brought the total to 20.
    EXPECT_EQ(gm->Point, 10);
}

TEST_F(EnemyAITest, NoPointsGiveNoTextOnDeath) {
    auto* e = StandingEnemy();
    Hit(*e);
    Step(Frames(EnemyAI::pushBackTime) + 1);
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(gm->Point, 0);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(EnemyAITest, TheDeadBaseEnemyStaysWhereItIsUnderGravity) {
    auto* e = StandingEnemy();
    Vector2 before = Pos(*e);
    Hit(*e);
    // One second is long enough for a body without floor contact to drop far below the tolerance,
    // even though the box collider is off by then.
    Step(60);
    EXPECT_NEAR(Pos(*e).x, before.x, 1e-4f) << "the base enemy neither walks nor falls out";
    EXPECT_NEAR(Pos(*e).y, before.y, 1e-3f) << "its controller still stands it on the floor";
}

// The force is given relative to the player's facing. Both strikes use x = 4, and the sign of the
// player's x scale decides whether the enemy moves at 4 or -4.
struct EnemyPushCase {
    const char* name;
    Vector2 force;
    float playerScaleX;
    float expectedSpeedX;  // units per second during the push-back
};

class PushBackTest : public EnemyAITest, public ::testing::WithParamInterface<EnemyPushCase> {};

TEST_P(PushBackTest, MovesAlongThePlayersFacingForThePushBackTime) {
    const EnemyPushCase& c = GetParam();
    auto* e = Enemy<EnemyAI>({0, 0.5f});
    // Two hits allow the enemy to survive this one, so it can walk again after the push-back.
    e->maxHitToKill = 2;
    Step(2);
    Vector3 s = player->GetTransform().LocalScale();
    player->GetTransform().SetLocalScale({c.playerScaleX, s.y, s.z});
    float x0 = Pos(*e).x;
    Hit(*e, 1, c.force);
    EXPECT_FALSE(e->isPlaying);
    // The wait ends in the 21st frame, before that frame's move.
    int frames = Frames(EnemyAI::pushBackTime) - 1;
    Step(frames);
    // With the wait ending in frame 21, 20 frames at 4 units per second move it 4 * 20 / 60, about
    // 1.33 units.
    EXPECT_NEAR(Pos(*e).x - x0, c.expectedSpeedX * frames * kDt, 1e-3f);
    EXPECT_FALSE(e->isPlaying);
    Step(1);
    EXPECT_TRUE(e->isPlaying);
    float x1 = Pos(*e).x;
    Step(10);
    EXPECT_NEAR(Pos(*e).x - x1, -e->moveSpeed * 10 * kDt, 0.01f) << "walking left again";
}

INSTANTIATE_TEST_SUITE_P(Forces, PushBackTest,
                         ::testing::Values(EnemyPushCase{"StompStandsStill", {0, 0}, 1, 0},
                                           EnemyPushCase{"StrikeFromPlayerFacingLeft", {4, 0}, -1, -4},
                                           EnemyPushCase{"StrikeFromPlayerFacingRight", {4, 0}, 1, 4}),
                         [](const auto& param) { return std::string(param.param.name); });

// Contact flags as the last move would have left them, and whether the enemy should turn. Only a
// wall on the side it walks towards counts; missing ground ahead counts while it stands on
// something and ledges are not ignored.
struct TurnCase {
    const char* name;
    bool walkingRight;
    bool left, right, below, groundAhead;
    bool ignoreGroundAhead;
    bool turns;
};

class TurnRuleTest : public EnemyAITest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnRuleTest, TurnsOnceAtMostFromTheLastMovesContacts) {
    const TurnCase& c = GetParam();
    auto* e = StandingEnemy();
    e->ignoreCheckGroundAhead = c.ignoreGroundAhead;
    // An enemy starts out walking left, so rows for walking right first turn it with a left wall.
    // The two ground flags are set as well so that the ledge rule plays no part.
    if (c.walkingRight) {
        // A turn made by hand from the walls the test sets up below.
        e->controller->collisions = {};
        e->controller->collisions.left = true;
        e->controller->collisions.below = true;
        e->controller->collisions.isGrounedAhead = true;
        Step(1);
        ASSERT_GT(e->Direction().x, 0);
    }
    // Read after the turn by hand, so it holds the scale for the direction the row starts with.
    float scaleBefore = e->GetTransform().LocalScale().x;
    CollisionInfo& flags = e->controller->collisions;
    flags = {};
    flags.left = c.left;
    flags.right = c.right;
    flags.below = c.below;
    flags.isGrounedAhead = c.groundAhead;
    // The next frame's per-frame step reads these before its own move resets them.
    Step(1);
    // Two turns in one frame would cancel out and look like none, which is how the row with both
    // wall and ledge proves that just one was made.
    bool turned = (e->Direction().x > 0) != c.walkingRight;
    EXPECT_EQ(turned, c.turns);
    EXPECT_EQ(e->GetTransform().LocalScale().x, turned ? -scaleBefore : scaleBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, TurnRuleTest,
    ::testing::Values(TurnCase{"LeftWallWalkingLeft", false, true, false, true, true, false, true},
                      TurnCase{"RightWallWalkingLeft", false, false, true, true, true, false, false},
                      TurnCase{"RightWallWalkingRight", true, false, true, true, true, false, true},
                      TurnCase{"WallAndLedgeTogetherTurnOnce", true, false, true, true, false, false, true},
                      TurnCase{"LedgeOnGround", false, false, false, true, false, false, true},
                      TurnCase{"LedgeIgnored", false, false, false, true, false, true, false},
                      TurnCase{"NoGroundAheadInTheAir", false, false, false, false, false, false, false},
                      TurnCase{"GroundAhead", false, false, false, true, true, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EnemyAITest, PatrolsAPlatformBetweenItsEdges) {
    Ground({50, 4.5f}, {6, 1});  // top at y = 5, from x = 47 to 53
    auto* e = Enemy<EnemyAI>({50, 5.5f});
    // Starting values outside the reachable range, so the first frame replaces both.
    float minX = 100, maxX = -100;
    for (int i = 0; i < 600; ++i) {
        Step(1);
        minX = std::min(minX, Pos(*e).x);
        maxX = std::max(maxX, Pos(*e).x);
    }
    EXPECT_GT(Pos(*e).y, 5.4f) << "still on the platform after 10 s";
    // It turns when the corner of its 1-wide box passes the edge.
    EXPECT_NEAR(minX, 47.5f, 0.1f);
    EXPECT_NEAR(maxX, 52.5f, 0.1f);
}

TEST_F(EnemyAITest, TurnsAtWallsBothWays) {
    Ground({-3, 2}, {1, 4});  // inner faces at x = -2.5 and 2.5
    Ground({3, 2}, {1, 4});
    auto* e = StandingEnemy();
    float minX = 100, maxX = -100;
    for (int i = 0; i < 240; ++i) {
        Step(1);
        minX = std::min(minX, Pos(*e).x);
        maxX = std::max(maxX, Pos(*e).x);
    }
    // The inner face at -2.5 plus half the box width puts the centre at -2 on contact.
    EXPECT_NEAR(minX, -2.0f, 0.1f);
    EXPECT_NEAR(maxX, 2.0f, 0.1f);
}

TEST_F(EnemyAITest, IgnoringLedgesWalksOffAndFallsUnderItsGravity) {
    Ground({50, 4.5f}, {2, 1});  // top at y = 5, from x = 49 to 51
    auto* e = Enemy<EnemyAI>({50, 5.5f});
    e->ignoreCheckGroundAhead = true;
    Step(60);
    // Standing on the platform its centre would be at 5.5, so anything under 5 means it has left
    // the top.
    EXPECT_LT(Pos(*e).y, 5.0f);
    EXPECT_LT(e->Direction().x, 0) << "never turned";
    EXPECT_LT(e->Velocity().y, -10);
}

TEST_F(EnemyAITest, ShootsAtAPlayerInSightEachTimeItsTimerRunsDown) {
    // Speed 0 and a long life keep each shot where it was fired, so the count at the end equals
    // the number fired.
    auto* shot = rt.content.AddTemplate("templates/Shot", nlohmann::json::parse(R"({"name": "Shot", "layer": 13,
        "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true},
                       {"type": "SimpleProjectile", "Speed": 0, "timeToLive": 100}]})"));
    auto* e = Enemy<EnemyAI>({0, 0.5f});
    // Standing still keeps the enemy at its spot, facing left, while the player is moved around
    // it.
    e->moveSpeed = 0;
    e->isUseProjectile = true;
    e->shootableLayer = engine::LayerMask::Of(kPlayerLayer) | engine::LayerMask::Of(kGroundLayer);
    e->projectile = shot;
    player->GetTransform().SetPosition({20, 0.5f, 0});  // out of sight behind it
    Step(Frames(1.5f));
    EXPECT_EQ(CountNamed("Shot"), 0);

    player->GetTransform().SetPosition({-6, 0.5f, 0});
    Step(Frames(3.5f));
    EXPECT_EQ(CountNamed("Shot"), 4);
    auto* first = FindNamed("Shot")->GetComponent<SimpleProjectile>();
    EXPECT_EQ(first->Owner(), &e->GameObject());
    EXPECT_EQ(first->Direction(), Vector2(-1, 0));
    // A shot flying left is turned by 180 degrees to match its direction.
    EXPECT_NEAR(first->GetTransform().Rotation(), 180, 1e-3f);
}

TEST_F(EnemyAITest, AWallOnAShootableLayerHidesThePlayer) {
    auto* shot = rt.content.AddTemplate("templates/Shot", nlohmann::json::parse(R"({"name": "Shot",
        "components": [{"type": "SimpleProjectile", "timeToLive": 100}]})"));
    // The wall covers y from 0 to 2 on the ground layer, which the mask below includes, so the ray
    // meets it before the player.
    Ground({-3, 1}, {0.5f, 2});  // between the two
    auto* e = Enemy<EnemyAI>({0, 0.5f});
    e->moveSpeed = 0;
    e->isUseProjectile = true;
    e->shootableLayer = engine::LayerMask::Of(kPlayerLayer) | engine::LayerMask::Of(kGroundLayer);
    e->projectile = shot;
    player->GetTransform().SetPosition({-6, 0.5f, 0});
    Step(120);
    EXPECT_EQ(CountNamed("Shot"), 0) << "the ray at y 0.5 stops at the wall";
}

TEST_F(EnemyAITest, RespawnRestoresAKilledEnemyAtItsStart) {
    auto* e = Enemy<EnemyAI>({0, 0.5f});
    e->maxHitToKill = 2;
    e->healthType = EnemyAI::HealthType::HitToKill;
    // Moves it away from its start, otherwise the position check after the respawn would prove
    // nothing.
    Step(60);  // walked left
    Vector3 scale = e->GetTransform().LocalScale();
    Hit(*e);
    // The first hit leaves one to go, so the second still counts although the push-back is
    // running; hits are ignored once the lethal one has landed.
    Hit(*e);
    Step(30);
    ASSERT_TRUE(e->isDead);
    e->GameObject().SetActive(false);  // as a kill zone would

    e->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_TRUE(e->GameObject().ActiveSelf());
    EXPECT_FALSE(e->isDead);
    EXPECT_TRUE(e->isPlaying);
    EXPECT_FALSE(e->isSocking);
    EXPECT_EQ(e->currentHitLeft, 2);
    // Exact equality holds because no frame runs between the respawn and this check.
    EXPECT_EQ(Pos(*e), Vector2(0, 0.5f));
    EXPECT_EQ(e->GetTransform().LocalScale().x, scale.x);
    EXPECT_EQ(e->Direction(), Vector2(-1, 0));
    EXPECT_EQ(e->Velocity(), Vector3());
    EXPECT_TRUE(CollidersOn(*e));
    Step(10);
    EXPECT_LT(Pos(*e).x, -0.4f) << "walking left again";
}

TEST_F(EnemyAITest, RespawnKeepsTheRemainingFireWait) {
    auto* e = StandingEnemy();
    e->fireRate = 2;
    Step(30);
    float left = e->FireIn();
    e->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    // Respawning restores health and place but leaves the shot timer alone, so the two values are
    // identical.
    EXPECT_EQ(e->FireIn(), left);
}

TEST_F(EnemyAITest, FinishFreezesEveryEnemy) {
    auto* a = StandingEnemy(0);
    auto* b = StandingEnemy(10);
    gm->StartGame();
    Step(10);
    gm->GameFinish();
    // Gives the finish one frame to take hold before the positions are recorded.
    Step(1);
    Vector2 pa = Pos(*a), pb = Pos(*b);
    Step(60);
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(Pos(*a), pa);
    EXPECT_EQ(Pos(*b), pb);
}

TEST_F(EnemyAITest, DamageIsTakenWhileStunned) {
    auto* e = StandingEnemy();
    e->maxHitToKill = 3;
    // The enemy has already started, so its remaining hits must be set along with the maximum.
    e->currentHitLeft = 3;
    e->isSocking = true;
    Hit(*e);
    EXPECT_EQ(e->currentHitLeft, 2);
}

}  // namespace
}  // namespace game::test
