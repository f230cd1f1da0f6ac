/*
 * Drives the melee attack in a small physics scene, either through the character, which applies
 * its own conditions, or directly through the attack component. A strike starts at once with an
 * animation trigger and a sound, but its hit lands some frames later, so the tests step the scene
 * before reading the hits each enemy has recorded.
 */
#include "engine/physics/CircleCollider2D.h"
#include "tests/game/player/AttackScene.h"

namespace game::test {
namespace {

using MeleeAttackTest = AttackScene;

struct RateCase {
    float attackRate;
    int framesBetween;
    bool secondStarts;
};

class MeleeRateTest : public AttackScene, public ::testing::WithParamInterface<RateCase> {};

TEST_P(MeleeRateTest, ASecondPressWithinAttackRateDoesNothing) {
    // Set before the first strike, so both presses are judged by the same rate.
    melee->attackRate = GetParam().attackRate;
    player->MeleeAttack();
    EXPECT_TRUE(anim->IsTriggerSet("melee_attack"));
    EXPECT_EQ(audio.CountPlays("strike"), 1u);
    // Cleared by hand so that the next trigger check can only see the second press.
    anim->ResetTrigger("melee_attack");

    Step(GetParam().framesBetween);
    player->MeleeAttack();
    EXPECT_EQ(anim->IsTriggerSet("melee_attack"), GetParam().secondStarts);
    EXPECT_EQ(audio.CountPlays("strike"), GetParam().secondStarts ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Rates, MeleeRateTest,
                         ::testing::Values(RateCase{0.2f, 6, false},    // 0.1 s later
                                           RateCase{0.2f, 12, false},   // exactly 0.2 s: not later than
                                           RateCase{0.2f, 13, true},
                                           RateCase{0.05f, 6, true}));

TEST_F(MeleeAttackTest, NotAllowedOrNotPlayingTheStrikeDoesNotStart) {
    player->allowMeleeAttack = false;
    player->MeleeAttack();
    player->allowMeleeAttack = true;
    // Allowed again by now, so this second press is refused because of the death alone.
    player->Kill();
    player->MeleeAttack();
    EXPECT_FALSE(anim->IsTriggerSet("melee_attack"));
    EXPECT_EQ(audio.CountPlays("strike"), 0u);
    auto* enemy = Enemy({1, 0});
    // Twice the 10 frames within which a started strike lands its hit, so a late one would be
    // seen.
    Step(20);
    EXPECT_TRUE(enemy->hits.empty());
}

TEST_F(MeleeAttackTest, TheHitComesAttackAfterTimeLaterWithTheAuthoredValues) {
    auto* enemy = Enemy({1.5f, 0});
    ASSERT_TRUE(melee->Attack());
    Step(8);  // 0.133 s
    EXPECT_TRUE(enemy->hits.empty());
    // Ten frames are 0.167 s, so the delay must end between 0.133 s and here.
    Step(2);
    ASSERT_EQ(enemy->hits.size(), 1u);
    const auto& hit = enemy->hits[0];
    EXPECT_EQ(hit.damage, 30);
    EXPECT_EQ(hit.force, Vector2(4, 2));
    EXPECT_EQ(hit.instigator, hero);
    // The target stands at x = 1.5 and its near edge is 0.25 closer, at 1.25.
    EXPECT_NEAR(hit.hitPoint.x, 1.25f, 1e-4f) << "the point of the target nearest the strike point";
    EXPECT_NEAR(hit.hitPoint.y, 0, 1e-4f);
    Step(30);
    EXPECT_EQ(enemy->hits.size(), 1u) << "one hit per strike";
}

TEST_F(MeleeAttackTest, TheForceIsNotTurnedWithTheFacing) {
    player->Flip();
    auto* enemy = Enemy({-1.2f, 0});
    ASSERT_TRUE(melee->Attack());
    Step(10);
    ASSERT_EQ(enemy->hits.size(), 1u) << "the strike point turned with the character";
    // The target is on the negative side, yet the push still points to positive x.
    EXPECT_EQ(enemy->hits[0].force, Vector2(4, 2));
}

TEST_F(MeleeAttackTest, ATargetWithTwoCollidersIsHitOnceAndTheCharacterNever) {
    // The character's own layer is in the mask and its box lies inside the circle.
    melee->areaSize = 1.5f;
    // Without this only one target is hit anyway, and a second collider counted twice could go
    // unnoticed.
    melee->multiDamage = true;
    auto* enemy = Enemy({1, 0});
    enemy->GameObject().AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    ASSERT_TRUE(melee->Attack());
    Step(10);
    EXPECT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(player->Health, 10);
}

TEST_F(MeleeAttackTest, ADeathDuringTheDelayDoesNotCancelTheHit) {
    auto* enemy = Enemy({1, 0});
    player->MeleeAttack();
    // Killed after the strike has started but before its hit is due; a press made after death
    // starts nothing.
    player->Kill();
    Step(10);
    EXPECT_EQ(enemy->hits.size(), 1u);
}

struct TargetsCase {
    bool multiDamage;
    bool wallInFront;  // an undamageable collider on the mask, nearer than both enemies
    int nearHits, farHits;
};

class MeleeTargetsTest : public AttackScene, public ::testing::WithParamInterface<TargetsCase> {};

TEST_P(MeleeTargetsTest, OnlyTheNearestDamageableIsHitUnlessMultiDamage) {
    const auto& c = GetParam();
    melee->multiDamage = c.multiDamage;
    if (c.wallInFront) {
        auto* wall = rt.ActiveScene().CreateObject("Crate");
        // Puts the crate on a layer the strike looks at, so it is found and has to be passed over
        // as undamageable.
        wall->layer = engine::LayerMask::NameToLayer(rt, "Enemies");
        wall->GetTransform().SetPosition(Vector3(1, 0, 0));
        wall->AddComponent<engine::BoxCollider2D>()->size = {0.2f, 0.2f};
    }
    auto* nearEnemy = Enemy({1.3f, 0});
    auto* farEnemy = Enemy({1.6f, 0.3f});
    ASSERT_TRUE(melee->Attack());
    Step(10);
    EXPECT_EQ(int(nearEnemy->hits.size()), c.nearHits);
    EXPECT_EQ(int(farEnemy->hits.size()), c.farHits);
}

// The third case shows that the crate does not use up the single hit: the near enemy still takes
// it.
INSTANTIATE_TEST_SUITE_P(Targets, MeleeTargetsTest,
                         ::testing::Values(TargetsCase{false, false, 1, 0}, TargetsCase{true, false, 1, 1},
                                           TargetsCase{false, true, 1, 0}, TargetsCase{true, true, 1, 1}));

TEST_F(MeleeAttackTest, TargetsOnOtherLayersOrOutOfReachAreNotHit) {
    auto* outOfReach = Enemy({2.5f, 0});
    auto* otherLayer = Enemy({1, 0});
    // Placed where other tests do land a hit, so only the layer can keep it from being struck.
    otherLayer->GameObject().layer = engine::LayerMask::NameToLayer(rt, "Items");
    ASSERT_TRUE(melee->Attack());
    Step(10);
    EXPECT_TRUE(outOfReach->hits.empty());
    EXPECT_TRUE(otherLayer->hits.empty());
}

}  // namespace
}  // namespace game::test
