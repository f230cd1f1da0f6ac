/*
 * Runs moving platforms and characters in a bare runtime and compares their positions frame by
 * frame. The fixture puts platforms and walls on one layer and characters on another, so a
 * platform looks only for characters and a character collides only with platforms and walls. A
 * platform moves its passengers, and Faller then adds the character's own motion in LateUpdate.
 * Most tests run one frame first so that their measurements begin with everything started.
 */
#include "game/player/PlatformController.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/player/Controller2D.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace game {
namespace {

constexpr int GroundLayer = 8;
constexpr int PlayerLayer = 9;

// A character with gravity that moves through its controller after all per-frame updates, as the player does.
class Faller : public Component {
public:
    void LateUpdate() override {
        auto* c = GetComponent<Controller2D>();
        // At -30 and 1/60 s this adds -0.5 to the speed, so a grounded character presses down by
        // about 0.008 units per frame. That small move is what lets its controller keep finding
        // the floor.
        velocity.y += gravity * Time().deltaTime;
        c->Move(velocity * Time().deltaTime, false);
        // Without this reset the speed would keep growing while the character stands, and it would
        // drop at full speed as soon as the floor was gone.
        if (c->collisions.above || c->collisions.below) velocity.y = 0;
    }
    Vector3 velocity;
    float gravity = 0;
};

class PlatformTest : public ::testing::Test {
protected:
    // A 4 × 0.5 platform centred at `at` that goes to `at` + `to` at `speed`.
    PlatformController* AddPlatform(Vector3 at, Vector3 to, float speed) {
        auto* o = Scene().CreateObject("Platform");
        o->layer = GroundLayer;
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->size = Vector2(4, 0.5f);
        auto* p = o->AddComponent<PlatformController>();
        p->passengerMask = engine::LayerMask::Of(PlayerLayer);
        // Eight rays across 4 units lie about 0.57 apart, so a character 1 unit wide cannot stand
        // between two of them unnoticed.
        p->verticalRayCount = 8;  // rays closer together than a character is wide
        // Waypoints are relative to the starting position, so the first one is the place where the
        // platform already stands.
        p->localWaypoints = {{0, 0, 0}, to};
        p->speed = speed;
        p->waitTime = 0.5f;
        return p;
    }
    // A 1 × 1 character whose feet are at `feet`.
    Controller2D* AddCharacter(Vector2 feet, float gravity = 0) {
        auto* o = Scene().CreateObject("Character");
        o->layer = PlayerLayer;
        o->GetTransform().SetPosition(Vector3(feet.x, feet.y + 0.5f, 0));
        o->AddComponent<engine::BoxCollider2D>()->size = Vector2(1, 1);
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = engine::LayerMask::Of(GroundLayer);
        o->AddComponent<Faller>()->gravity = gravity;
        return c;
    }
    void AddWall(Rect r) {
        auto* o = Scene().CreateObject("Wall");
        o->layer = GroundLayer;
        o->GetTransform().SetPosition(Vector3(r.Center()));
        o->AddComponent<engine::BoxCollider2D>()->size = Vector2(r.width, r.height);
    }
    static Vector3 At(const Component* c) { return c->GetTransform().Position(); }
    static float Top(const PlatformController* p) { return At(p).y + 0.25f; }
    static float Feet(const Controller2D* c) { return At(c).y - 0.5f; }
    engine::Scene& Scene() { return rt.ActiveScene(); }

    engine::Runtime rt;
};

TEST_F(PlatformTest, ARiderIsCarriedSidewaysAndStaysGrounded) {
    auto* platform = AddPlatform({0, 0, 0}, {6, 0, 0}, 3);
    // Feet at 0.25 are exactly on the platform's top: its centre is at 0 and it is 0.5 high.
    auto* rider = AddCharacter({0, 0.25f}, -30);
    rt.Step();
    for (int i = 0; i < 40; ++i) {
        float before = At(platform).x, riderBefore = At(rider).x;
        rt.Step();
        // Faller never sets a sideways speed, so any x movement of the rider comes from the
        // platform. At speed 3 that is 0.05 units per frame, and the 6 unit leg is far from over
        // after 40 frames.
        EXPECT_NEAR(At(rider).x - riderBefore, At(platform).x - before, 1e-4f) << "frame " << i;
        EXPECT_TRUE(rider->collisions.below) << "frame " << i;
        EXPECT_NEAR(Feet(rider), Top(platform), 0.02f) << "frame " << i;
    }
    EXPECT_GT(At(platform).x, 1.5f);
}

TEST_F(PlatformTest, ARiderSinksWithASinkingPlatformWithoutFalling) {
    auto* platform = AddPlatform({0, 0, 0}, {0, -5, 0}, 3);
    auto* rider = AddCharacter({0, 0.25f}, -30);
    rt.Step();
    for (int i = 0; i < 60; ++i) {
        rt.Step();
        // The platform sinks 0.05 per frame while a grounded Faller falls only about 0.008 by
        // itself. A rider that was not carried would be some 0.04 behind after one frame, outside
        // this tolerance.
        EXPECT_NEAR(Feet(rider), Top(platform), 0.02f) << "frame " << i;
        EXPECT_TRUE(rider->collisions.below) << "frame " << i;
    }
    EXPECT_LT(At(platform).y, -2.5f);
}

TEST_F(PlatformTest, ARisingPlatformLiftsItsRiderOncePerFrame) {
    // Several upward rays find the rider; it is still moved only once.
    auto* platform = AddPlatform({0, 0, 0}, {2, 4, 0}, 3);
    // Gravity stays 0, so the rider has no motion of its own and a lift applied twice would show
    // as double the platform's movement.
    auto* rider = AddCharacter({0, 0.25f});
    rt.Step();
    for (int i = 0; i < 30; ++i) {
        Vector3 before = At(platform), riderBefore = At(rider);
        rt.Step();
        Vector3 moved = At(platform) - before, riderMoved = At(rider) - riderBefore;
        EXPECT_NEAR(riderMoved.x, moved.x, 1e-4f) << "frame " << i;
        EXPECT_NEAR(riderMoved.y, moved.y, 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(Feet(rider), Top(platform), 0.02f);
}

TEST_F(PlatformTest, APushedCharacterStopsAgainstAWall) {
    auto* platform = AddPlatform({0, 0, 0}, {8, 0, 0}, 3);
    // The character spans x 2.1 to 3.1 and the platform ends at x 2, so the push starts after a
    // gap of 0.1.
    auto* pushed = AddCharacter({2.6f, -0.25f});  // beside the platform's right edge
    AddWall({4.5f, -3, 1, 6});
    rt.Step();
    for (int i = 0; i < 120; ++i) rt.Step();
    // Past x 3 the platform's right edge is beyond 5, behind the wall's face at 4.5. The wall
    // holds back the character, not the platform.
    EXPECT_GT(At(platform).x, 3);
    EXPECT_LE(At(pushed).x + 0.5f, 4.5f + 1e-3f) << "its own controller clips the push at the wall";
    EXPECT_GT(At(pushed).x + 0.5f, 4.4f);
}

TEST_F(PlatformTest, AnObjectWithoutAControllerOnTheMaskIsLeftAlone) {
    auto* platform = AddPlatform({0, 0, 0}, {6, 0, 0}, 3);
    auto* o = Scene().CreateObject("Crate");
    o->layer = PlayerLayer;
    // The crate rests exactly on the platform's top, where a character would be carried.
    o->GetTransform().SetPosition(Vector3(0, 0.75f, 0));
    o->AddComponent<engine::BoxCollider2D>()->size = Vector2(1, 1);
    rt.Run(30);
    EXPECT_GT(At(platform).x, 1);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(0, 0.75f, 0));
}

TEST_F(PlatformTest, FollowsItsPathWithTheSharedWaypointMotion) {
    auto* platform = AddPlatform({1, 1, 0}, {3, 0, 0}, 3);  // one second out, half a second of wait
    rt.Step();
    EXPECT_EQ(platform->globalWaypoints, (std::vector<Vector3>{{1, 1, 0}, {4, 1, 0}}));
    // With the first frame this makes 76. The leg takes 60 frames and the wait 30, so the sample
    // falls inside the wait.
    rt.Run(75);
    EXPECT_NEAR(At(platform).x, 4, 1e-4f);
    rt.Run(60);
    // By frame 136 about 45 frames of the way back have passed: 4 - 45 × 0.05 = 1.75. The
    // tolerance allows for two frames of delay.
    EXPECT_NEAR(At(platform).x, 1.75f, 0.1f);
}

TEST_F(PlatformTest, AStronglyEasedPlatformStaysFiniteAndCarriesItsRider) {
    // easeAmount 255 used to give 0/0 in the middle of each leg: a NaN position reached the ray casts.
    auto* platform = AddPlatform({0, 0, 0}, {6, 0, 0}, 3);
    platform->easeAmount = 255;
    auto* rider = AddCharacter({0, 0.25f}, -30);
    // The leg takes 120 frames and the wait 30, so the loop ends with the platform at its far
    // waypoint.
    for (int i = 0; i < 150; ++i) {
        rt.Step();
        ASSERT_TRUE(std::isfinite(At(platform).x) && std::isfinite(At(rider).x) && std::isfinite(At(rider).y))
            << "frame " << i;
    }
    EXPECT_NEAR(At(platform).x, 6, 1e-4f) << "the leg ends at its waypoint";
    EXPECT_NEAR(At(rider).x, 6, 1e-3f) << "and the rider came along";
}

}  // namespace
}  // namespace game
