/*
 * Takes the ranged attack from the press to the hit: bullets spent, fire rate, launch delay,
 * direction, damage and the button that offers it. The fixture hands RangeAttack an in-memory
 * bullet template, so a shot shows up as a SimpleProjectile in the active scene, where Shots()
 * finds it. The bullet count lives in GameManager::Instance, and the tests set it before firing.
 * Time passes only through Step, so a delay in seconds is checked by counting frames of 1/60 s.
 */
#include "engine/scene/Template.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/player/ControllerInput.h"
#include "tests/game/player/AttackScene.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

class RangeAttackTest : public AttackScene {
protected:
    void SetUp() override {
        // The base builds the scene and fills `range`, so it has to run before the projectile is
        // assigned.
        AttackScene::SetUp();
        RegisterEnemies(rt.registry);
        range->Projectile = &bullet;
    }

    std::vector<SimpleProjectile*> Shots() const { return rt.ActiveScene().FindObjectsOfType<SimpleProjectile>(); }

    // At Speed 10 a bullet covers 1/6 unit a frame. Its 2 s life outlasts the longest run here, so
    // a missing shot means a hit or no launch, not old age. "Player" is absent from
    // LayerCollision.
    engine::Template bullet{"templates/TestBullet", nlohmann::json::parse(R"({
        "name": "Bullet", "layer": "Projectiles", "components": [
            {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true},
            {"type": "SimpleProjectile", "Speed": 10, "LayerCollision": ["Enemies", "Ground"], "Damage": 1,
             "timeToLive": 2}]})")};
};

struct FireCase {
    int bullets;
    float fireRate;
    // Frames stepped between the two presses; 0 puts both in the same frame.
    int framesBetween;
    int shots;        // of two presses
    int bulletsLeft;
};

class FireRateTest : public RangeAttackTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireRateTest, EachShotTakesOneBulletAndTheRateHoldsTheNextBack) {
    const auto& c = GetParam();
    range->fireRate = c.fireRate;
    GameManager::Instance->Bullet = c.bullets;
    int triggers = 0;
    for (int press = 0; press < 2; ++press) {
        if (press) Step(c.framesBetween);
        player->RangeAttack();
        if (anim->IsTriggerSet("range_attack")) ++triggers;
        // Cleared after each press, or the first shot's trigger would be counted again when the
        // second press is refused.
        anim->ResetTrigger("range_attack");
    }
    // Gives a shot from the second press a frame to appear before counting.
    Step();
    EXPECT_EQ(int(Shots().size()), c.shots);
    EXPECT_EQ(triggers, c.shots);
    EXPECT_EQ(int(audio.CountPlays("shot")), c.shots);
    EXPECT_EQ(GameManager::Instance->Bullet, c.bulletsLeft);
}

// The two last rows straddle the 0.5 s rate: 29 frames are 0.483 s, so the second press is refused
// and 2 bullets stay; 31 frames are 0.517 s, so it fires and 1 stays.
INSTANTIATE_TEST_SUITE_P(Bullets, FireRateTest,
                         ::testing::Values(FireCase{1, 0, 1, 1, 0},      // the last bullet, then none
                                           FireCase{0, 0, 1, 0, 0},
                                           FireCase{3, 0, 1, 2, 1},      // no rate: one per frame
                                           FireCase{3, 0, 0, 1, 2},      // but not twice in one frame
                                           FireCase{3, 0.5f, 29, 1, 2},  // 0.48 s
                                           FireCase{3, 0.5f, 31, 2, 1}));

TEST_F(RangeAttackTest, TheBulletIsSpentAtThePressAndTheShotLeavesAfterFireDelay) {
    range->fireDelay = 0.25f;
    GameManager::Instance->Bullet = 2;
    ASSERT_TRUE(range->Fire());
    EXPECT_EQ(GameManager::Instance->Bullet, 1);
    // 0.25 s is 15 frames. Looking after 14 and after 16 avoids depending on how the sum rounds at
    // the 15th.
    Step(14);
    EXPECT_TRUE(Shots().empty());
    Step(2);
    ASSERT_EQ(Shots().size(), 1u);
    auto* shot = Shots()[0];
    EXPECT_EQ(shot->Owner(), hero);
    EXPECT_EQ(shot->InitialVelocity(), Vector2(0, 0));
}

struct DirectionCase {
    bool turnAtPress;       // facing left when pressing
    bool turnDuringDelay;   // turning round before the launch
    bool inverseDirection;
    // Expected sign, +1 for right. Each true flag reverses it once, so turning at the press and
    // again during the delay gives +1.
    float directionX;
};

class ShotDirectionTest : public RangeAttackTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(ShotDirectionTest, TheShotFollowsTheFacingAtLaunch) {
    const auto& c = GetParam();
    range->fireDelay = 0.1f;
    range->inverseDirection = c.inverseDirection;
    GameManager::Instance->Bullet = 1;
    if (c.turnAtPress) player->Flip();
    ASSERT_TRUE(range->Fire());
    Step(2);
    if (c.turnDuringDelay) player->Flip();
    // Read after the last turn, because Flip moves the fire point to the other side. The 0.1 s
    // delay is 6 frames: 2 have passed, and the 5 to come hold the launch and one frame of flight,
    // 10/60 = 0.167 units.
    Vector3 firePoint = rt.ActiveScene().Find("Hero/FirePoint")->GetTransform().Position();
    Step(5);
    ASSERT_EQ(Shots().size(), 1u);
    auto* shot = Shots()[0];
    EXPECT_EQ(shot->Direction(), Vector2(c.directionX, 0));
    // Created at the fire point (on the side the character faces then), it has flown one frame since.
    Vector3 at = shot->GetTransform().Position();
    EXPECT_NEAR(at.x, firePoint.x + c.directionX * 10 * engine::Clock::FixedStep, 1e-3f);
    EXPECT_NEAR(at.y, firePoint.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Facing, ShotDirectionTest,
                         ::testing::Values(DirectionCase{false, false, false, 1}, DirectionCase{true, false, false, -1},
                                           DirectionCase{false, true, false, -1}, DirectionCase{true, true, false, 1},
                                           DirectionCase{false, false, true, -1}, DirectionCase{true, false, true, 1}));

TEST_F(RangeAttackTest, TheShotHitsAnEnemyAheadButNeverTheCharacter) {
    GameManager::Instance->Bullet = 1;
    auto* enemy = Enemy({3, 0.2f});
    player->RangeAttack();
    // From x = 0.5 the bullet needs about 13 frames to touch the enemy's box, whose near face is
    // at 2.75.
    Step(30);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].damage, 1);
    EXPECT_EQ(enemy->hits[0].force, Vector2(0, 0));
    EXPECT_TRUE(Shots().empty()) << "the shot bursts on the hit";
    EXPECT_EQ(player->Health, 10);
}

TEST_F(RangeAttackTest, TheFireButtonHidesOnceTheLastBulletIsShot) {
    auto* button = rt.ActiveScene().CreateObject("FireButton");
    auto* controls = rt.ActiveScene().CreateObject("Controls")->AddComponent<ControllerInput>();
    controls->rangeAttack = button;
    GameManager::Instance->Bullet = 1;
    Step();
    ASSERT_TRUE(button->ActiveSelf());
    controls->RangeAttack();
    // The button is refreshed while a frame runs, so its state is read after a Step.
    Step();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(Shots().size(), 1u);
    controls->RangeAttack();
    Step();
    EXPECT_EQ(Shots().size(), 1u) << "no bullet left: the hidden button's method fires nothing";
    GameManager::Instance->AddBullet(1);
    Step();
    EXPECT_TRUE(button->ActiveSelf());
}

}  // namespace
}  // namespace game::test
