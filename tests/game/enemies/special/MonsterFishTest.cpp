/*
 * Checks a fish that waits in place until the player enters a separate area, then turns, leaps
 * after a short delay and falls back in an arc. While waiting its body is kinematic; the leap
 * makes it dynamic and applies one force, after which gravity does the rest. A hit turns off its
 * colliders, and a respawn restores place, rotation, colliders and the kinematic state. The
 * expected speeds and heights are worked out from the force, the step length and gravity.
 */
#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/special/MonsterFish.h"
#include "game/enemies/special/MonsterFishDetect.h"
#include "tests/game/enemies/special/SpecialScene.h"

#include <cmath>

namespace game::test {
namespace {

constexpr float kFishDt = engine::Clock::FixedStep;
constexpr float kG = 9.81f;

class MonsterFishTest : public SpecialScene {
protected:
    // Builds the fish at (10, 3) and its area around x = 6, apart from each other, so that the
    // player can enter the area without touching the fish. The final Step runs the start-up with
    // the fields already set.
    MonsterFish* MakeFish(Vector2 attackDirection) {
        fishObject = Thing("Fish", {10, 3}, {1, 0.5f}, true);
        auto* circle = fishObject->AddComponent<engine::CircleCollider2D>();
        circle->radius = 0.3f;
        circle->isTrigger = true;  // it falls back through the level: no landing to blur the arc
        body = fishObject->AddComponent<engine::Body>();
        body->isKinematic = true;
        auto* fish = fishObject->AddComponent<MonsterFish>();
        fish->Attackdirection = attackDirection;
        fish->soundAttack = &clipA;
        fish->soundDead = &clipB;
        detectObject = Thing("FishDetect", {6, 0.5f}, {2, 2}, true, "Triggers");
        detectObject->AddComponent<MonsterFishDetect>()->monster = fish;
        Step();
        return fish;
    }
    bool CollidersOn() const {
        return fishObject->GetComponent<engine::BoxCollider2D>()->Enabled() &&
               fishObject->GetComponent<engine::CircleCollider2D>()->Enabled();
    }
    // Not the same as !CollidersOn(), which would also hold with just one of the two switched off.
    bool CollidersOff() const {
        return !fishObject->GetComponent<engine::BoxCollider2D>()->Enabled() &&
               !fishObject->GetComponent<engine::CircleCollider2D>()->Enabled();
    }

    SceneObject* fishObject = nullptr;
    SceneObject* detectObject = nullptr;
    engine::Body* body = nullptr;
};

struct FishTurnCase {
    Vector2 attackDirection;
    float rotation;
};

class FishTurnTest : public MonsterFishTest, public ::testing::WithParamInterface<FishTurnCase> {};

TEST_P(FishTurnTest, TheTurnIsMinusTheUnsignedAngleFromTheLeft) {
    auto* fish = MakeFish(GetParam().attackDirection);
    EXPECT_NEAR(fish->Rotation(), GetParam().rotation, 1e-3f);
    // The turn is made within the call, so no step is needed before reading it.
    fish->Attack();
    EXPECT_NEAR(fishObject->GetTransform().Rotation(), GetParam().rotation, 1e-3f);
}

// The angle is measured from (-1, 0): (-1, 1) is 45 degrees away and gives -45, (1, 0) gives -180.
// Length does not matter, as (-3, 3) shows, but a vector as short as 1e-16 counts as no direction
// and gives 0 instead of -180.
INSTANTIATE_TEST_SUITE_P(Directions, FishTurnTest,
                         ::testing::Values(FishTurnCase{{-1, 1}, -45}, FishTurnCase{{0, 0}, 0}, FishTurnCase{{-1, 0}, 0},
                                           FishTurnCase{{0, 1}, -90}, FishTurnCase{{1, 0}, -180},
                                           FishTurnCase{{-1, -1}, -45},  // below the horizontal: it turns up all the same
                                           FishTurnCase{{-3, 3}, -45}, FishTurnCase{{1e-16f, 0}, 0}));

struct LeapCase {
    Vector2 attackDirection;
    // A force of 750 acting for one step of 1/60 s on a mass of 1 gives 12.5 units per second, or
    // about 8.84 on each axis for a diagonal leap.
    Vector2 launchVelocity;  // the force for one step over the mass of 1
};

class FishLeapTest : public MonsterFishTest, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(FishLeapTest, ThePlayersEntryMakesTheFishLeapAfterDelayAttackThenFallInAnArc) {
    const auto& c = GetParam();
    MakeFish(c.attackDirection);
    engine::Ref<SceneObject> detect(detectObject);  // reads as null once the scene has deleted it
    MoveHeroTo(6);
    Step();
    EXPECT_TRUE(!detect || detect->IsDestroyed()) << "the area goes at once";
    EXPECT_EQ(SceneRef().Find("FishDetect"), nullptr);
    // 20 frames after the entry the fish still waits, and two frames later it has leapt, so the
    // delay lies between 0.33 s and 0.37 s.
    Step(19);  // 0.33 s after the entry
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(Pos(fishObject), Vector2(10, 3));
    EXPECT_EQ(audio.CountPlays("attack"), 0u);
    Step(2);
    ASSERT_FALSE(body->IsKinematic());
    EXPECT_EQ(audio.CountPlays("attack"), 1u);
    Step();  // the force acts in the next physics step
    Vector2 v = body->Velocity();
    EXPECT_NEAR(v.x, c.launchVelocity.x, 0.05f);
    // The same physics step already takes off one step of gravity.
    EXPECT_NEAR(v.y, c.launchVelocity.y - kG * kFishDt, 0.05f);

    // Ballistic from there: x at a steady speed, y up to the apex and down again.
    Vector2 from = Pos(fishObject);
    float apex = from.y;
    // 100 frames are about 1.7 s, long enough for the highest leap to pass its apex, which it
    // reaches after roughly 1.3 s.
    for (int i = 0; i < 100; ++i) {
        Step();
        apex = std::max(apex, Pos(fishObject).y);
    }
    EXPECT_NEAR(Pos(fishObject).x, from.x + v.x * 100 * kFishDt, 0.05f);
    float vy = v.y;
    // The height gained is v² / 2g: for the diagonal leap about 8.68² / 19.62, or 3.8 units.
    // Without upward speed the starting height is the highest point.
    float expectedApex = vy > 0 ? from.y + vy * vy / (2 * kG) : from.y;
    EXPECT_NEAR(apex, expectedApex, 0.2f);
    EXPECT_LT(body->Velocity().y, vy);
}

INSTANTIATE_TEST_SUITE_P(Leaps, FishLeapTest,
                         ::testing::Values(LeapCase{{-1, 1}, {-750 * kFishDt * 0.70710678f, 750 * kFishDt * 0.70710678f}},
                                           LeapCase{{0, 0}, {-750 * kFishDt, 0}},  // no turn: to its local left
                                           LeapCase{{0, 1}, {0, 750 * kFishDt}}));

TEST_F(MonsterFishTest, TheFishLeapsOnlyOnceEvenWhenThePlayerComesBack) {
    auto* fish = MakeFish({-1, 1});
    MoveHeroTo(6);
    Step(30);
    MoveHeroTo(20);
    Step(3);
    MoveHeroTo(6);
    Step(3);
    // The rotation is compared because a second turn would add to the first and give -90 instead
    // of -45.
    EXPECT_NEAR(fishObject->GetTransform().Rotation(), fish->Rotation(), 1e-3f) << "turned once only";
    EXPECT_EQ(audio.CountPlays("attack"), 1u);
}

TEST_F(MonsterFishTest, AnyHitKillsItForItsPointsAndARespawnPutsItBack) {
    auto* fish = MakeFish({-1, 1});
    MoveHeroTo(6);
    Step(40);
    // Makes sure the fish has really left its place, so the respawn below has something to undo.
    ASSERT_NE(Pos(fishObject), Vector2(10, 3));
    int points = gm->Point;
    // Neither damage nor force is given; the call alone kills it.
    fish->TakeDamage(0, Vector2(0, 0), hero, Vector2(0, 0));
    EXPECT_EQ(gm->Point, points + 200) << "no damage needed, no floating text";
    EXPECT_EQ(body->Velocity(), Vector2(0, 0));
    EXPECT_TRUE(CollidersOff());
    EXPECT_EQ(audio.CountPlays("dead"), 1u);

    fish->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_EQ(Pos(fishObject), Vector2(10, 3));
    EXPECT_EQ(fishObject->GetTransform().Rotation(), 0);
    EXPECT_TRUE(CollidersOn());
    EXPECT_TRUE(body->IsKinematic()) << "it waits in place again";
    // Longer than the delay of the leap, so a leap still pending would show.
    Step(30);
    EXPECT_EQ(Pos(fishObject), Vector2(10, 3));
}

TEST_F(MonsterFishTest, ARespawnDuringTheDelayCancelsTheLeap) {
    auto* fish = MakeFish({-1, 1});
    MoveHeroTo(6);
    // Well inside the delay of about 21 frames. The 40 frames after the respawn run past the
    // moment when the leap would have come.
    Step(5);
    fish->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    Step(40);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(Pos(fishObject), Vector2(10, 3));
}

}  // namespace
}  // namespace game::test
