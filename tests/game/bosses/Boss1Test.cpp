/*
 * Puts a BOSS_1 built in code through its behaviours: chasing, striking, resting, touching the
 * player, being stomped and dying. The fixture places the boss at x 5 with a strike zone on its
 * left, and the tests move the player with PlaceHero and step the scene frame by frame. Many
 * checks read the animator through Fired, which clears the trigger it reads, so a second look
 * reports only what was set in between. Chases and strikes need Play() first, while contact and
 * damage are also tested without it. A separate table checks SideContactPush as a plain function,
 * with no scene.
 */
#include "game/bosses/BOSS_1.h"
#include "game/bosses/BossContact.h"
#include "tests/game/bosses/BossScene.h"

namespace game::test {
namespace {

class Boss1Test : public BossScene {
protected:
    void SetUp() override {
        BossScene::SetUp();
        boss = Boss<BOSS_1>({5, 0});
        auto* zone = SceneRef().CreateObject("StrikeZone");
        zone->GetTransform().SetParent(&boss->GetTransform(), false);
        // The offset is in the boss's own space, so with the boss at x 5 the zone's centre lies at
        // (3.5, 1). Tests that want a strike therefore place the player at x 3.5.
        zone->GetTransform().SetLocalPosition(Vector3(-1.5f, 1, 0));
        boss->centerPoint = zone;
        boss->playerLayer = engine::LayerMask::Of(Layer("Player"));
        boss->deadSound = &clipB;
        StepSeconds(0.3f);  // contacts count from rateDamage into the level
    }
    float BossX() const { return boss->GetTransform().Position().x; }

    BOSS_1* boss = nullptr;
};

TEST_F(Boss1Test, BeforePlayANearbyPlayerIsNeitherChasedNorStruck) {
    PlaceHero({3.2f, 0});
    StepSeconds(2);
    EXPECT_FLOAT_EQ(BossX(), 5);
    EXPECT_FALSE(Fired(*boss, "attack"));
    EXPECT_EQ(player->Health, 200);
    EXPECT_FALSE(Anim(*boss)->GetBool("walk"));
}

// The player starts with 200 health, so a contact damage of 7 leaves 193, while 0 leaves the
// health alone and still pushes.
struct TouchCase {
    int damageToPlayer;
    int healthAfter;
};
class Boss1TouchTest : public Boss1Test, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(Boss1TouchTest, BeforePlayTouchingStillPushesAndHurtsOnlyWithContactDamage) {
    boss->DamageToPlayer = GetParam().damageToPlayer;
    // The boss's box is 2 wide around x 5 and ends at x 6. A player centred at 6.2 overlaps it
    // from the right, so the push must point to positive x.
    PlaceHero({6.2f, 0});
    Step();
    EXPECT_GT(player->velocity.x, 0) << "thrown away from the boss, to the right";
    EXPECT_EQ(player->Health, GetParam().healthAfter);
    EXPECT_FLOAT_EQ(BossX(), 5);
}

INSTANTIATE_TEST_SUITE_P(ContactDamage, Boss1TouchTest, ::testing::Values(TouchCase{0, 200}, TouchCase{7, 193}));

TEST_F(Boss1Test, AStrikeWarnsAtOnceHurtsATenthOfASecondLaterThenTheBossRests) {
    boss->Play();
    PlaceHero({3.5f, 0});
    Step();
    EXPECT_TRUE(Fired(*boss, "attack"));
    EXPECT_FALSE(boss->IsMoving());
    // Frames(0.1f) is 6, so five steps after the strike began the health is still 200, and the
    // sixth brings the loss of 30.
    Step(Frames(0.1f) - 1);
    EXPECT_EQ(player->Health, 200) << "the damage waits for delayHit";
    Step(1);
    EXPECT_EQ(player->Health, 170);

    // Resting: the player still in the zone is not struck again, and one in sight is not chased.
    PlaceHero({3.5f, 0});
    StepSeconds(0.85f);
    EXPECT_FALSE(Fired(*boss, "attack"));
    PlaceHero({-1, 0});
    float restingAt = BossX();
    int frames = 0;
    // The frame limit makes a boss that never wakes fail the check below instead of hanging the
    // test.
    while (!boss->IsMoving() && frames < Frames(3)) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(boss->IsMoving()) << "rests at most 3 s";
    EXPECT_FLOAT_EQ(BossX(), restingAt);
    Step(30);
    EXPECT_LT(BossX(), restingAt) << "walks toward the player again";
    EXPECT_TRUE(Anim(*boss)->GetBool("walk"));
}

TEST_F(Boss1Test, APlayerWhoLeavesTheZoneDuringTheWindUpIsNotHit) {
    boss->Play();
    PlaceHero({3.5f, 0});
    Step();
    ASSERT_TRUE(Fired(*boss, "attack"));
    // The player is out of the zone before the tenth of a second is over. Half a second of
    // stepping then runs well past the moment the damage would have landed.
    PlaceHero({-3, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(player->Health, 200);
}

TEST_F(Boss1Test, SeenOnBothSidesItGoesLeftFacingLeftAndOnlyOnTheRightItTurnsRight) {
    // The decoy counts as a player because of its layer alone. It stands left of the boss and the
    // real player right of it, so the boss has a target on both sides. The offset of half its
    // height puts the box's bottom at the object's position.
    Thing("Decoy", {-4, 0}, {0.8f, 1}, false, "Player")->GetComponent<engine::BoxCollider2D>()->offset = {0, 0.5f};
    PlaceHero({12, 0});
    boss->Play();
    StepSeconds(1);
    EXPECT_NEAR(BossX(), 4, 0.05f);
    // A positive x scale faces left and a negative one faces right.
    EXPECT_GT(boss->GetTransform().LocalScale().x, 0);

    SceneRef().Find("Decoy")->SetActive(false);
    StepSeconds(1);
    EXPECT_NEAR(BossX(), 5, 0.05f);
    EXPECT_LT(boss->GetTransform().LocalScale().x, 0);
}

struct HitCase {
    float damage;
    bool withBar;
};
class Boss1HitTest : public Boss1Test, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Boss1HitTest, EveryHitCostsTheSameTheTenthKillsAndFinishesTheLevelLaterHitsDoNothing) {
    HealthBarEnemy* bar = GetParam().withBar ? Bar() : nullptr;
    boss->HealthBar = bar;
    boss->Start();  // reads the bar set after its first start
    if (bar) {
        EXPECT_FLOAT_EQ(bar->maxHealth, 100);
    }
    boss->Play();
    // Each hit takes 10 of the 100 health whatever damage is passed in, so nine hits leave 10 both
    // for damage 1 and for damage 1000.
    for (int i = 0; i < 9; ++i) boss->TakeDamage(GetParam().damage, {5, 5}, hero, {5, 1});
    EXPECT_FALSE(boss->IsDead());
    EXPECT_TRUE(Fired(*boss, "hit"));
    if (bar) {
        EXPECT_FLOAT_EQ(bar->currentHealth, 10);
    }
    EXPECT_EQ(gm->State(), GameState::Playing);

    boss->TakeDamage(GetParam().damage, {}, hero, {});
    EXPECT_TRUE(boss->IsDead());
    EXPECT_EQ(gm->State(), GameState::Finish);
    EXPECT_TRUE(Fired(*boss, "die"));
    EXPECT_TRUE(Anim(*boss)->GetBool("isDead"));
    EXPECT_FALSE(boss->GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_TRUE(boss->GetComponent<engine::Body>()->IsKinematic());
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
    if (bar) {
        EXPECT_FALSE(bar->GameObject().ActiveSelf());
    }

    // Clears a "hit" that may still be set from the earlier blows, so the check after the next
    // TakeDamage sees only what that call did.
    Fired(*boss, "hit");
    boss->TakeDamage(GetParam().damage, {}, hero, {});
    EXPECT_FALSE(Fired(*boss, "hit"));
    EXPECT_FLOAT_EQ(boss->health, 0);
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
    PlaceHero({6.2f, 0});
    Step();
    EXPECT_EQ(player->velocity.x, 0) << "a dead boss pushes nobody";
}

INSTANTIATE_TEST_SUITE_P(Damages, Boss1HitTest,
                         ::testing::Values(HitCase{1, true}, HitCase{1000, true}, HitCase{1000, false}));

TEST_F(Boss1Test, ALandingBouncesByThePlayersFacingCostsOneHitAndASecondWithinTheRateDoesNothing) {
    boss->canBeKillOnHead = true;
    boss->pushPlayer = {4, 10};
    PlaceHero({5, 2.2f}, -1);
    // The contact is handed over directly, with no step in between, so the velocity read next is
    // exactly what the bounce set: the push of 4 turned left by the player's facing.
    boss->OnTriggerStay(HeroCollider());
    EXPECT_FLOAT_EQ(player->velocity.x, -4);
    EXPECT_FLOAT_EQ(player->velocity.y, 10);
    EXPECT_FLOAT_EQ(boss->health, 90);

    // Standing far away keeps the steps from making contacts of their own. Frames(0.2f) is 12, so
    // the second landing comes after 10 frames and is ignored, and the third comes after 13 and
    // counts.
    PlaceHero({-5, 0});
    Step(Frames(0.2f) - 2);
    PlaceHero({5, 2.2f}, 1);
    boss->OnTriggerStay(HeroCollider());
    EXPECT_FLOAT_EQ(boss->health, 90) << "within rateDamage of the first";
    PlaceHero({-5, 0});
    Step(3);
    PlaceHero({5, 2.2f}, 1);
    boss->OnTriggerStay(HeroCollider());
    EXPECT_FLOAT_EQ(boss->health, 80);
    EXPECT_FLOAT_EQ(player->velocity.x, 4);
}

struct PushCase {
    Vector2 velocity;
    bool rightOfBoss;
    Vector2 push;
};
class SideContactPushTest : public ::testing::TestWithParam<PushCase> {};

// The sideways push keeps the player's speed but holds it between 10 and 15; the vertical push
// reverses the motion and is held between 5 and 15. For example, (-12, 7) on the right gives (12,
// -7), and (30, -40) on the left gives (-15, 15). With no vertical motion the push goes down by 5.
TEST_P(SideContactPushTest, AwayFromTheBossAgainstTheVerticalMotionWithinRange) {
    const auto& c = GetParam();
    Vector2 push = SideContactPush(c.velocity, c.rightOfBoss);
    EXPECT_FLOAT_EQ(push.x, c.push.x);
    EXPECT_FLOAT_EQ(push.y, c.push.y);
}

INSTANTIATE_TEST_SUITE_P(Table, SideContactPushTest,
                         ::testing::Values(PushCase{{0, 0}, true, {10, -5}}, PushCase{{0, 0}, false, {-10, -5}},
                                           PushCase{{-12, 7}, true, {12, -7}}, PushCase{{30, -40}, false, {-15, 15}},
                                           PushCase{{3, -2}, true, {10, 5}}));

TEST_F(Boss1Test, AStandingPlayerTouchingTheSideIsThrownTenAwayAndFiveDown) {
    PlaceHero({3.8f, 0});
    boss->OnTriggerStay(HeroCollider());
    EXPECT_FLOAT_EQ(player->velocity.x, -10);
    EXPECT_FLOAT_EQ(player->velocity.y, -5);
    EXPECT_FLOAT_EQ(boss->health, 100) << "stomps are off by default: a touch from above only pushes";
}

}  // namespace
}  // namespace game::test
