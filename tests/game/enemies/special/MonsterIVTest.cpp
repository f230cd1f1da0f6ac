/*
 * Checks a monster that hangs from a rope until the player walks into a separate trigger area,
 * then drops and swings on a spring joint. The fixture builds the rope's top, the kinematic body
 * with its spring, and the area that refers to that body, on top of the ground and hero from the
 * base scene. The tests follow the body from kinematic to falling, then through a kill and a
 * respawn, reading its height, the joint and the drawn line after stepping frames.
 */
#include "engine/physics/SpringJoint.h"
#include "game/enemies/special/DetectMonsterFalling.h"
#include "game/enemies/special/MonsterIV.h"
#include "tests/game/enemies/special/SpecialScene.h"

#include <algorithm>

namespace game::test {
namespace {

constexpr float kIvDt = engine::Clock::FixedStep;

class MonsterIVTest : public SpecialScene {
protected:
    void SetUp() override {
        SpecialScene::SetUp();
        top = SceneRef().CreateObject("RopeTop");
        top->GetTransform().SetPosition(Vector3(10, 7, 0));
        monsterObject = Thing("Hanging", {10, 4}, {1, 1});
        body = monsterObject->AddComponent<engine::Body>();
        body->isKinematic = true;
        spring = monsterObject->AddComponent<engine::SpringJoint>();
        spring->connectedAnchor = {10, 7};
        spring->frequency = 0.5f;
        spring->dampingRatio = 0.05f;
        monster = monsterObject->AddComponent<MonsterIV>();
        monster->linePoint = top;
        monster->soundDead = &clipB;
        // The area covers x 13 to 15, well aside of the monster at x = 10, so the hero can set off
        // the drop without touching it.
        auto* area = Thing("DropArea", {14, 0.5f}, {2, 2}, true, "Triggers")->AddComponent<DetectMonsterFalling>();
        area->monsterIV = body;
        area->soundShowUp = &clipA;
        Step(2);
    }
    float Y() const { return monsterObject->GetTransform().Position().y; }
    void ExpectRopeDrawn() {
        EXPECT_TRUE(monster->Line().visible);
        EXPECT_EQ(monster->Line().points[0], Vector3(10, 7, 0));
        EXPECT_EQ(monster->Line().points[1], monsterObject->GetTransform().Position());
    }

    SceneObject* top = nullptr;
    SceneObject* monsterObject = nullptr;
    engine::Body* body = nullptr;
    engine::SpringJoint* spring = nullptr;
    MonsterIV* monster = nullptr;
};

TEST_F(MonsterIVTest, ItHangsStillUntilThePlayerEntersTheAreaThenDropsAndBouncesOnItsSpring) {
    Step(30);
    EXPECT_EQ(Y(), 4);
    ExpectRopeDrawn();

    MoveHeroTo(14);
    Step();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(audio.CountPlays("attack"), 1u);
    float lowest = Y();
    bool bouncedUp = false;
    // 120 frames are two seconds, one full swing at a frequency of 0.5, so both the lowest point
    // and the way back up fall inside the loop.
    for (int i = 0; i < 120; ++i) {
        Step();
        lowest = std::min(lowest, Y());
        // Upward speed counts only once the body has fallen past 3.5, so a twitch near the start
        // height is no bounce.
        if (lowest < 3.5f && body->Velocity().y > 0) bouncedUp = true;
    }
    EXPECT_LT(lowest, 3.5f);
    EXPECT_GT(lowest, 1) << "the spring holds it";
    EXPECT_TRUE(bouncedUp);
    ExpectRopeDrawn();

    // The area stays: every entry plays its sound again.
    MoveHeroTo(20);
    Step(2);
    MoveHeroTo(14);
    Step(2);
    EXPECT_EQ(audio.CountPlays("attack"), 2u);
}

struct KillCase {
    bool droppedFirst;
};

class MonsterIVKillTest : public MonsterIVTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(MonsterIVKillTest, AHitOfNoDamageCutsItLooseForItsPointsAndARespawnHangsItAgain) {
    if (GetParam().droppedFirst) {
        MoveHeroTo(14);
        Step(40);
    }
    float killedAt = Y();
    int points = gm->Point;
    monster->TakeDamage(0, Vector2(0, 0), hero, Vector2(0, 0));
    EXPECT_EQ(gm->Point, points + 200);
    EXPECT_EQ(audio.CountPlays("dead"), 1u);
    EXPECT_FALSE(monster->Line().visible);
    EXPECT_FALSE(spring->Enabled());
    EXPECT_FALSE(monsterObject->GetComponent<engine::BoxCollider2D>()->Enabled());
    Step();
    // Hop and gravity both act for a single frame here. The same speed is expected when the
    // monster was already falling, so the kill must discard the speed it had.
    EXPECT_NEAR(body->Velocity().y, (MonsterIV::kDeadHop.y - 9.81f) * kIvDt, 0.05f) << "a hop up";
    Step(90);
    EXPECT_LT(Y(), killedAt - 2) << "then it falls away, even when struck while still hanging";

    monster->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    Step();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(spring->Enabled());
    EXPECT_TRUE(monsterObject->GetComponent<engine::BoxCollider2D>()->Enabled());
    Step(30);
    // Exact equality: the respawn has to put back the starting position itself, and the kinematic
    // body must then not drift over 30 frames.
    EXPECT_EQ(Y(), 4);
    EXPECT_TRUE(spring->Connected());
    ExpectRopeDrawn();
}

INSTANTIATE_TEST_SUITE_P(Kills, MonsterIVKillTest, ::testing::Values(KillCase{true}, KillCase{false}));

}  // namespace
}  // namespace game::test
