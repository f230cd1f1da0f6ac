/*
 * Follows a BOSS_3 through its flight cycle: it drifts, dives at the player, retreats to one of
 * its points and waits for the next dive. StepUntil advances the scene until the boss reports a
 * state, so the tests name the phase they wait for instead of counting frames. The remaining tests
 * cover what breaks the cycle: a hit, a stomp, a dive without speed, and death. Attack waits are
 * fixed by giving their minimum and maximum the same value.
 */
#include "game/bosses/BOSS_3.h"
#include "tests/game/bosses/BossScene.h"

namespace game::test {
namespace {

class Boss3Test : public BossScene {
protected:
    void SetUp() override {
        BossScene::SetUp();
        boss = Boss<BOSS_3>({10, 6}, {2, 2});
        // One point lies on each side of the boss at its own height, six units away.
        for (float px : {4.0f, 16.0f}) {
            auto* point = SceneRef().CreateObject("Point");
            point->GetTransform().SetPosition(Vector3(px, 6, 0));
            boss->PointBackUps.push_back(point);
        }
        boss->speedAttack = 6;
        boss->attackMin = boss->attackMax = 0.5f;
        boss->attackSound = &clipA;
        boss->deadSound = &clipB;
        StepSeconds(0.3f);
    }
    Vector2 BossPos() const { return boss->GetTransform().Position().XY(); }
    /// Steps until `done` holds or `seconds` pass; the frames it took, or -1.
    template <class F> int StepUntil(F done, float seconds) {
        // Counting starts at 1, so success on the very first frame still returns more than 0 and
        // callers can test for that.
        for (int f = 1; f <= Frames(seconds); ++f) {
            Step();
            if (done()) return f;
        }
        return -1;
    }
    BOSS_3* boss = nullptr;
};

TEST_F(Boss3Test, ADiveHomesInOnAMovingPlayerThenRetreatsAtDoubleSpeedAndWaitsForTheNext) {
    boss->Play();
    ASSERT_GT(StepUntil([&] { return boss->IsDiving(); }, 1), 0);
    EXPECT_EQ(audio.CountPlays("attack"), 1u);
    StepSeconds(0.3f);
    MoveHeroTo(2);  // it follows the player to the new place
    ASSERT_GT(StepUntil([&] { return !boss->IsDiving(); }, 5), 0);
    // The dive was aimed at the player's old place when it began. Ending within half a unit of the
    // new one shows that the target is followed during the dive.
    EXPECT_NEAR(Vector2::Distance(BossPos(), Pos(hero)), 0, 0.5f);
    ASSERT_TRUE(boss->IsRetreating());

    Vector2 before = BossPos();
    Step();
    // The distance of a single frame is a sixtieth of the speed per second, so at double speed it
    // is 2 * speedFly / 60.
    EXPECT_NEAR(Vector2::Distance(before, BossPos()), 2 * boss->speedFly / 60, 1e-3f);
    ASSERT_GT(StepUntil([&] { return !boss->IsRetreating(); }, 10), 0);
    EXPECT_LT(Vector2::Distance(BossPos(), Pos(boss->RetreatTarget())), 0.1f);
    EXPECT_GT(StepUntil([&] { return boss->IsDiving(); }, 1), 0) << "the next dive after its wait";
}

TEST_F(Boss3Test, WithNoDivingSpeedADiveHangsInPlaceUntilAHit) {
    // Without speed the boss never reaches the player, so the dive has no end of its own and only
    // the hit turns it into a retreat.
    boss->speedAttack = 0;
    boss->Play();
    ASSERT_GT(StepUntil([&] { return boss->IsDiving(); }, 1), 0);
    Vector2 at = BossPos();
    StepSeconds(2);
    EXPECT_EQ(BossPos(), at);
    EXPECT_TRUE(boss->IsDiving());
    boss->TakeDamage(1, {}, hero, {});
    EXPECT_TRUE(boss->IsRetreating());
}

TEST_F(Boss3Test, AHitDuringADriftSendsItRetreatingAndBothWaitsThenStartADive) {
    // The longer wait has to be set before Play() so that the boss is still drifting half a second
    // later.
    boss->attackMin = boss->attackMax = 3;
    boss->Play();  // its wait runs on
    StepSeconds(0.5f);
    ASSERT_FALSE(boss->IsDiving());
    Vector2 before = BossPos();
    Step();
    EXPECT_NEAR(Vector2::Distance(before, BossPos()), 0.5f * boss->speedFly / 60, 1e-3f) << "drifting at half speed";

    boss->TakeDamage(1000, {}, hero, {});
    EXPECT_FLOAT_EQ(boss->health, 90);
    EXPECT_TRUE(boss->IsRetreating());
    ASSERT_GT(StepUntil([&] { return !boss->IsRetreating(); }, 10), 0);
    // The wait from Play() ends first (3 s after it) and starts a dive.
    EXPECT_GT(StepUntil([&] { return boss->IsDiving(); }, 3), 0);
}

// Start() is called again to make the boss choose its target anew, and a single point in the list
// leaves no other choice. Scale 1 faces left and -1 faces right.
TEST_F(Boss3Test, ItFacesTheWayItMoves) {
    boss->PointBackUps = {boss->PointBackUps[0]};  // left of it
    boss->Start();
    Step(2);
    EXPECT_FLOAT_EQ(boss->GetTransform().LocalScale().x, 1);
    boss->PointBackUps[0]->GetTransform().SetPosition(Vector3(30, 6, 0));
    boss->Start();
    Step(2);
    EXPECT_FLOAT_EQ(boss->GetTransform().LocalScale().x, -1);
}

// The bounce follows the boss's facing: scale 1 faces left, so a push of 4 becomes -4, and scale
// -1 gives 4.
struct StompCase {
    float bossScaleX;
    float bounceX;
};
class Boss3StompTest : public Boss3Test, public ::testing::WithParamInterface<StompCase> {};

TEST_P(Boss3StompTest, AStompBouncesThePlayerTheWayTheBossFaces) {
    boss->canBeKillOnHead = true;
    boss->pushPlayer = {4, 10};
    boss->GetTransform().SetLocalScale(Vector3(GetParam().bossScaleX, 1, 1));
    // The player's feet are placed 1.5 above the boss's position, in the upper half of its box,
    // which is 2 high.
    PlaceHero(BossPos() + Vector2(0, 1.5f), 1);  // the player's own facing plays no part
    boss->OnTriggerStay(HeroCollider());
    EXPECT_FLOAT_EQ(player->velocity.x, GetParam().bounceX);
    EXPECT_FLOAT_EQ(player->velocity.y, 10);
    EXPECT_FLOAT_EQ(boss->health, 90);
    EXPECT_TRUE(boss->IsRetreating());
}

INSTANTIATE_TEST_SUITE_P(Facings, Boss3StompTest, ::testing::Values(StompCase{1, -4}, StompCase{-1, 4}));

struct DeathCase {
    bool withBar;
};
class Boss3DeathTest : public Boss3Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Boss3DeathTest, TheTenthHitDropsItWithPhysicsAndFinishesTheLevel) {
    HealthBarEnemy* bar = GetParam().withBar ? Bar() : nullptr;
    boss->HealthBar = bar;
    boss->Start();
    // None of this needs Play(): the boss takes damage before its fight has started.
    for (int i = 0; i < 9; ++i) boss->TakeDamage(1, {}, hero, {});
    EXPECT_FALSE(boss->IsDead());
    boss->TakeDamage(1, {}, hero, {});
    EXPECT_TRUE(boss->IsDead());
    EXPECT_TRUE(Fired(*boss, "Dead"));
    EXPECT_EQ(gm->State(), GameState::Finish);
    // The living boss is kinematic and moves only by its own code. Giving the body back to physics
    // is what lets it hop and fall below.
    EXPECT_FALSE(boss->GetComponent<engine::Body>()->IsKinematic());
    if (bar) {
        EXPECT_FALSE(bar->GameObject().ActiveSelf());
    }
    float y = BossPos().y;
    Step(3);
    EXPECT_GT(BossPos().y, y) << "a hop first";
    StepSeconds(2);
    EXPECT_LT(BossPos().y, y - 3) << "then it falls, through the ground";
    boss->TakeDamage(1, {}, hero, {});
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Bars, Boss3DeathTest, ::testing::Values(DeathCase{true}, DeathCase{false}));

}  // namespace
}  // namespace game::test
