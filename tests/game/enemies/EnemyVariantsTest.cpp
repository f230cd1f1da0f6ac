/*
 * Checks what the walker, snail, bird and fish do differently from the basic enemy. The fixtures
 * build an enemy, give it an animator where triggers matter, and let it start before it is hit.
 * Walkers, snails and birds killed by an ordinary hit die at once and drop through the floor
 * because their controller stops handling collisions, and a respawn must switch that back on. The
 * snail adds a timed stay in its shell, the bird a chase started by a separate detection area, and
 * the fish simply vanishes until it respawns.
 */
#include "game/enemies/BirdAI.h"
#include "game/enemies/BirdDetectPlayerHelper.h"
#include "game/enemies/FishAI.h"
#include "game/enemies/MonsterSimpleAI.h"
#include "game/enemies/MonsterSnail.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/enemies/EnemyScene.h"

#include <cmath>

namespace game::test {
namespace {

class EnemyVariantsTest : public EnemyScene {
protected:
    // Passes no force and an instigator without a block, so these hits do not move the enemy
    // sideways.
    void Hit(EnemyAI& e, float damage = 1) { e.TakeDamage(damage, {0, 0}, Instigator(), Pos(e)); }
    engine::Animator* AnimatorOn(EnemyAI& e) { return e.GameObject().AddComponent<engine::Animator>(); }
};

// Walker

TEST_F(EnemyVariantsTest, AWalkerSetsItsHitTriggerOnlyWhenNamed) {
    // Both can take three hits, so the single hit here is not lethal and just the hit trigger is
    // in question. The first keeps its default event name, and "n/a" must not reach the animator
    // as if it were a real trigger.
    auto* quiet = Enemy<MonsterSimpleAI>({0, 0.5f});
    quiet->maxHitToKill = 3;
    quiet->animator = AnimatorOn(*quiet);
    auto* named = Enemy<MonsterSimpleAI>({10, 0.5f});
    named->maxHitToKill = 3;
    named->animator = AnimatorOn(*named);
    named->hitEventName = "hurt";
    Step(2);
    Hit(*quiet);
    Hit(*named);
    EXPECT_FALSE(quiet->animator->IsTriggerSet("n/a"));
    EXPECT_TRUE(named->animator->IsTriggerSet("hurt"));
}

TEST_F(EnemyVariantsTest, AWalkerKilledByOneHitDiesAtOnceLeapsAndFallsThroughTheFloor) {
    auto* e = Enemy<MonsterSimpleAI>({0, 0.5f});
    e->animator = AnimatorOn(*e);
    e->deadEventName = "die";
    e->pointToGivePlayer = 20;
    Step(2);
    Hit(*e);
    EXPECT_EQ(audio.CountPlays("hurt"), 1u);
    EXPECT_EQ(audio.CountPlays("dead"), 1u) << "in the same frame as the hit";
    EXPECT_EQ(gm->Point, 20);
    EXPECT_TRUE(e->animator->IsTriggerSet("die"));
    // Read before any frame runs, so gravity has not yet reduced the upward speed.
    EXPECT_EQ(e->Velocity(), Vector3(0, 5, 0));
    EXPECT_FALSE(e->controller->HandlePhysic);

    float y0 = Pos(*e).y, top = y0;
    for (int i = 0; i < 60; ++i) {
        Step(1);
        top = std::max(top, Pos(*e).y);
    }
    // With a leap speed of 5 and gravity of 35 the height is 25 / 70, about 0.36 units; the
    // tolerance covers the error of moving in whole frames.
    EXPECT_NEAR(top - y0, 5.0f * 5.0f / (2 * 35), 0.1f) << "a leap of v²/2g";
    EXPECT_LT(Pos(*e).y, -5) << "through the floor";
    // Runs on for another full push-back, so a wait left over from the hit would have ended and
    // played the death sound again.
    Step(Frames(EnemyAI::pushBackTime));
    EXPECT_EQ(audio.CountPlays("dead"), 1u) << "the push-back was stopped and never ends in a second death";
}

TEST_F(EnemyVariantsTest, AWalkerRespawnsWithCollisionsBack) {
    auto* e = Enemy<MonsterSimpleAI>({0, 0.5f});
    Step(2);
    Hit(*e);
    // After one second the walker is below the floor, so the respawn has to restore both its place
    // and its collisions or it would fall again.
    Step(60);
    e->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_TRUE(e->controller->HandlePhysic);
    Step(30);
    EXPECT_NEAR(Pos(*e).y, 0.5f, 1e-3f);
}

TEST_F(EnemyVariantsTest, ADeadWalkerFallsInFrontOfTheGroundAndRespawnsOnItsOwnLayers) {
    auto* e = Enemy<MonsterSimpleAI>({0, 0.5f});
    auto* body = e->GameObject().AddComponent<engine::SpriteRenderer>();
    body->sortingLayer = "Enemies";
    auto* art = Scene().CreateObject("Art");
    art->GetTransform().SetParent(&e->GameObject().GetTransform(), false);
    auto* face = art->AddComponent<engine::SpriteRenderer>();
    // The two renderers start on different layers, so a respawn that put one layer back on both
    // would fail. The order within the layer must survive as well.
    face->sortingLayer = "Items";
    face->sortingOrder = 3;
    Step(2);
    Hit(*e);
    EXPECT_EQ(body->sortingLayer, "Foreground");
    EXPECT_EQ(face->sortingLayer, "Foreground");
    EXPECT_EQ(face->sortingOrder, 3);
    Step(30);
    e->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_EQ(body->sortingLayer, "Enemies");
    EXPECT_EQ(face->sortingLayer, "Items");
    Step(2);
    Hit(*e);  // a second death moves them again
    EXPECT_EQ(face->sortingLayer, "Foreground");
}

// Snail

class SnailTest : public EnemyVariantsTest {
protected:
    // The snail uses its own animator field, anim, and both the hit limit and the shell time are
    // set before the steps that start it.
    MonsterSnail* Snail(int hits, float timeBack = 3) {
        auto* s = Enemy<MonsterSnail>({0, 0.5f});
        s->anim = AnimatorOn(*s);
        s->maxHitToKill = hits;
        s->timeBackToAlive = timeBack;
        Step(2);
        return s;
    }
};

TEST_F(SnailTest, HidesInItsShellThenShakesAndComesOutWithFullHits) {
    auto* s = Snail(2, 3);
    Hit(*s);
    EXPECT_TRUE(s->anim->GetBool("hit"));
    EXPECT_TRUE(s->isSocking);
    EXPECT_EQ(audio.CountPlays("hurt"), 2u) << "the hurt sound plays twice";
    EXPECT_EQ(s->currentHitLeft, 1);

    // The push-back is over by now, so a snail that had not hidden would be walking and its x
    // would change during the next check.
    Step(Frames(1));
    float x = Pos(*s).x;
    Step(Frames(0.9f));
    EXPECT_EQ(Pos(*s).x, x) << "still in its shell after the push-back";
    EXPECT_FALSE(s->anim->IsTriggerSet("shake"));
    // 60 and 54 frames have passed, 1.9 s in all; these 7 carry the clock to frame 121, just past
    // the 2 s mark.
    Step(Frames(0.1f) + 1);
    EXPECT_TRUE(s->anim->IsTriggerSet("shake")) << "after 2 s";
    // 53 more frames reach 174, or 2.9 s, when it must still be hidden; the 7 after that pass 3 s.
    Step(Frames(0.9f) - 1);
    EXPECT_TRUE(s->isSocking);
    Step(Frames(0.1f) + 1);
    EXPECT_FALSE(s->isSocking) << "out after 3 s";
    EXPECT_FALSE(s->anim->GetBool("hit"));
    // Coming out gives back the hit it had lost, so it again takes two to kill.
    EXPECT_EQ(s->currentHitLeft, 2);
    Step(10);
    EXPECT_LT(Pos(*s).x, x - 0.4f) << "walking again";
}

TEST_F(SnailTest, AHitInTheShellKillsAtOnceAndTheShakeNeverComes) {
    auto* s = Snail(2);
    Hit(*s);
    Step(30);
    Hit(*s);
    EXPECT_TRUE(s->isDead);
    EXPECT_EQ(audio.CountPlays("dead"), 1u) << "at once";
    EXPECT_FALSE(s->controller->HandlePhysic);
    // Cleared by hand so that finding it set later could only mean the shell's timer was still
    // running after death.
    s->anim->ResetTrigger("shake");
    Step(Frames(4));
    EXPECT_FALSE(s->anim->IsTriggerSet("shake"));
}

struct SnailCase {
    const char* name;
    int maxHitToKill;
    // Counted from 1, so 0 never matches a hit in the loop.
    int hitsToShell;  // 0: it never hides before dying
    int hitsToDie;
};

class SnailHitsTest : public SnailTest, public ::testing::WithParamInterface<SnailCase> {};

TEST_P(SnailHitsTest, HidesWhenOneHitIsLeft) {
    const SnailCase& c = GetParam();
    auto* s = Snail(c.maxHitToKill);
    for (int hit = 1; hit <= c.hitsToDie; ++hit) {
        Hit(*s);
        // True just on the hit that hides it. With three hits the first gives false, the second
        // true, and the third false because the snail is dead.
        EXPECT_EQ(s->anim->GetBool("hit") && !s->isDead, hit == c.hitsToShell) << "hit " << hit;
        // Half a second is shorter than the 3 s shell time, so the snail does not recover its hits
        // between blows.
        Step(30);
    }
    EXPECT_TRUE(s->isDead);
}

INSTANTIATE_TEST_SUITE_P(Hits, SnailHitsTest,
                         ::testing::Values(SnailCase{"OneHit", 1, 0, 1}, SnailCase{"TwoHits", 2, 1, 2},
                                           SnailCase{"ThreeHits", 3, 2, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SnailTest, CountsHitsEvenWhenAuthoredWithHealth) {
    // Built without the helper because the health settings must be in place before the first step,
    // where the snail switches itself to counting hits. By health, losing 1 of 1000 would leave it
    // far from hiding.
    auto* s = Enemy<MonsterSnail>({0, 0.5f});
    s->anim = AnimatorOn(*s);
    s->healthType = EnemyAI::HealthType::HealthAmount;
    s->health = 1000;
    s->maxHitToKill = 2;
    Step(2);
    EXPECT_EQ(s->healthType, EnemyAI::HealthType::HitToKill);
    Hit(*s, 1);
    EXPECT_TRUE(s->isSocking) << "one hit left";
}

TEST_F(SnailTest, ABlockHitThatLeavesOneHitDiesWhenThePushBackEnds) {
    auto* s = Snail(2);
    // The block marks it dead while the count still has one hit left, so it takes the path into
    // the shell; the death sound then waits for the push-back instead of playing at once.
    s->TakeDamage(10000, {0, 0}, BlockInstigator(), Pos(*s));
    EXPECT_TRUE(s->isDead);
    EXPECT_TRUE(s->anim->GetBool("hit"));
    EXPECT_EQ(audio.CountPlays("dead"), 0u);
    Step(Frames(EnemyAI::pushBackTime) + 1);
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
    s->anim->ResetTrigger("shake");
    // Runs past the 2 s point at which a living snail would shake.
    Step(Frames(3));
    EXPECT_FALSE(s->anim->IsTriggerSet("shake"));
}

TEST_F(SnailTest, RespawnClearsTheShell) {
    auto* s = Snail(2);
    Hit(*s);
    // Respawns it while it is still hidden, so the shell's state has to be cleared and not merely
    // time out.
    Step(10);
    s->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_FALSE(s->anim->GetBool("hit"));
    EXPECT_FALSE(s->isSocking);
    EXPECT_TRUE(s->controller->HandlePhysic);
}

// Bird

class BirdTest : public EnemyVariantsTest {
protected:
    /// A bird flying at height 6 with a detection area around `areaCenter`.
    BirdAI* Bird(Vector2 at, Vector2 areaCenter, Vector2 areaSize = {4, 4}) {
        // No gravity and no walking speed keep the bird at its spot until it is woken, so any
        // movement comes from the chase.
        auto* b = Enemy<BirdAI>(at);
        b->gravity = 0;
        b->moveSpeed = 0;
        // The area is a separate object and not a child, so it stays in place when the bird flies
        // off.
        auto* area = Scene().CreateObject("DetectArea");
        area->layer = 14;
        area->GetTransform().SetPosition({areaCenter.x, areaCenter.y, 0});
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        box->size = areaSize;
        box->isTrigger = true;
        area->AddComponent<BirdDetectPlayerHelper>()->bird = b;
        return b;
    }
    void WalkPlayerTo(float x) {
        player->GetTransform().SetPosition({x, 0.5f, 0});
        // Moving the player directly does not notify the area; the frames that follow let the
        // physics step notice the overlap.
        Step(2);
    }
};

TEST_F(BirdTest, ChasesOnceThePlayerEntersTheAreaHoversNearAndFliesThroughWalls) {
    auto* b = Bird({10, 6}, {0, 1});
    // Spans x from 4.5 to 5.5 on the layer that blocks the bird's controller, so a chase moved
    // through ordinary collisions would stop there.
    Ground({5, 5}, {1, 10});  // a wall between the bird and the player
    Step(30);
    EXPECT_EQ(Pos(*b), Vector2(10, 6)) << "flies level in place before it is woken";
    WalkPlayerTo(0);
    ASSERT_TRUE(b->isChasing);
    WalkPlayerTo(-20);  // leaving the area does not stop the chase
    EXPECT_TRUE(b->isChasing);
    WalkPlayerTo(0);

    Vector2 before = Pos(*b);
    Step(30);
    Vector2 target{0, 0.5f + b->offsetPlayerY};
    // The bird flies straight at a point above the player, so 30 frames shorten the distance by
    // half a second's worth of chase speed.
    EXPECT_NEAR((before - target).Length() - (Pos(*b) - target).Length(), b->chaseSpeed * 0.5f, 0.01f);
    EXPECT_GT(b->GetTransform().LocalScale().x, 0) << "right of the player it faces left";
    Step(Frames(5));
    EXPECT_LT(Pos(*b).x, 4.5f) << "through the wall";
    float distance = (Pos(*b) - Vector2(0, 0.5f)).Length();
    EXPECT_LE(distance, b->finishDistance + 1e-3f);
    // It stops in the first frame that brings it within range, so it can be closer than
    // finishDistance by at most one frame's travel. The range is measured to the player's centre,
    // not to the point above it.
    EXPECT_GT(distance, b->finishDistance - b->chaseSpeed * kDt - 1e-3f);
    Vector2 hover = Pos(*b);
    Step(30);
    EXPECT_EQ(Pos(*b), hover) << "hovers within finishDistance";

    WalkPlayerTo(-3);
    Step(10);
    EXPECT_LT(Pos(*b).x, hover.x) << "moves on as soon as the player gets farther";
    WalkPlayerTo(3);
    Step(60);
    EXPECT_LT(b->GetTransform().LocalScale().x, 0) << "left of the player it faces right";
}

TEST_F(BirdTest, ABirdThatMayNotChaseOrIsDeadIsNotWoken) {
    // Both areas lie in the same place, so one entry of the player tests both birds.
    auto* calm = Bird({10, 6}, {0, 1});
    calm->chasePlayer = false;
    auto* dead = Bird({-10, 6}, {0, 1});
    Step(2);
    Hit(*dead);
    WalkPlayerTo(0);
    EXPECT_FALSE(calm->isChasing);
    EXPECT_FALSE(dead->isChasing);
}

TEST_F(BirdTest, DeathBouncesUpAndDropsRespawnFliesLevelAgain) {
    auto* b = Bird({10, 6}, {0, 1});
    b->animator = AnimatorOn(*b);
    b->deadEventName = "die";
    Step(2);
    WalkPlayerTo(0);
    Hit(*b);
    EXPECT_TRUE(b->isDead);
    EXPECT_FALSE(b->isChasing);
    // The bird flew without gravity, so death has to give it some or the upward bounce would never
    // turn into a fall.
    EXPECT_EQ(b->gravity, 35);
    EXPECT_EQ(b->Velocity(), Vector3(0, 7, 0));
    EXPECT_TRUE(b->animator->IsTriggerSet("die"));
    Step(120);
    EXPECT_LT(Pos(*b).y, -5);

    b->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_EQ(b->gravity, 0);
    EXPECT_FALSE(b->isChasing);
    EXPECT_TRUE(b->controller->HandlePhysic);
    // The player still stands in the area, yet the bird holds its place: being inside already does
    // not start a new chase.
    Step(30);
    EXPECT_EQ(Pos(*b), Vector2(10, 6));
}

TEST_F(BirdTest, APushBackPausesTheChase) {
    auto* b = Bird({10, 6}, {0, 1});
    b->maxHitToKill = 2;
    Step(2);
    WalkPlayerTo(0);
    Hit(*b);
    Vector2 at = Pos(*b);
    // Stops one frame short of the end of the push-back; the chase then resumes without the player
    // entering the area again.
    Step(Frames(EnemyAI::pushBackTime) - 1);
    EXPECT_EQ(Pos(*b), at) << "a stomp-like hit holds it still";
    Step(10);
    EXPECT_LT(Pos(*b).x, at.x);
}

// Fish

TEST_F(EnemyVariantsTest, AFishDisappearsOnAnyHitAndComesBackOnRespawn) {
    // Built by hand because it needs neither the controller nor the box collider that the shared
    // helper adds.
    auto* o = Scene().CreateObject("Fish");
    o->GetTransform().SetPosition({4, -2, 0});
    auto* f = o->AddComponent<FishAI>();
    f->DestroyEffect = effect;
    f->deadSound = &deadClip;
    // Lets the fish start at its resting place, the position the respawn must return it to after
    // it has been moved.
    Step(1);
    o->GetTransform().SetPosition({4, 3, 0});  // in mid-leap
    f->TakeDamage(0, {0, 0}, Instigator(), {4, 3});
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
    auto* burst = FindNamed("Effect");
    ASSERT_NE(burst, nullptr);
    // The effect appears where the fish was hit, not where it started.
    EXPECT_EQ(burst->GetTransform().Position(), Vector3(4, 3, 0));
    EXPECT_EQ(gm->Point, 0);

    f->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(o->GetTransform().Position(), Vector3(4, -2, 0));
}

}  // namespace
}  // namespace game::test
