#include "game/player/Controller2D.h"

#include "engine/physics/RegisterPhysics.h"
#include "game/player/RegisterPlayer.h"
#include "tests/game/player/MoverScene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include "tests/Succeeded.h"

namespace game::test {
namespace {

constexpr float kEps = 1e-4f;

class Controller2DTest : public MoverScene {};

// Ground top at y = 0; the body's bottom starts `gap` above it and asks to fall `drop`.
struct LandingCase {
    float gap, drop;
    float expectedMove;
    bool expectedBelow;
};

class LandingTest : public MoverScene, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, StopsOnTheGroundTop) {
    const auto& p = GetParam();
    Box({0, -0.5f}, {10, 1});
    auto* body = Mover({-0.5f, p.gap});
    Step();
    body->Move(Vector3(0, -p.drop, 0), false);
    EXPECT_NEAR(Pos(*body).y - 0.5f, p.gap - p.expectedMove, kEps);
    EXPECT_EQ(body->collisions.below, p.expectedBelow);
    EXPECT_FALSE(body->collisions.above);
}

INSTANTIATE_TEST_SUITE_P(Falls, LandingTest,
                         ::testing::Values(LandingCase{0.5f, 0.2f, 0.2f, false},  // still in the air
                                           LandingCase{0.1f, 0.3f, 0.1f, true},   // lands within the frame
                                           LandingCase{0.0f, 0.1f, 0.0f, true},   // standing
                                           LandingCase{0.2f, 0.25f, 0.2f, true}));

TEST_F(Controller2DTest, HitsACeilingWhileRising) {
    Box({0, 2.5f}, {10, 1});  // bottom at y = 2
    auto* body = Mover({-0.5f, 0.8f});  // top at 1.8
    Step();
    body->Move(Vector3(0, 0.5f, 0), false);
    EXPECT_NEAR(Pos(*body).y + 0.5f, 2.0f, kEps);
    EXPECT_TRUE(body->collisions.above);
    EXPECT_FALSE(body->collisions.below);
}

// A wall's face at x = 2; the body's facing edge starts `gap` from it and asks to move `dx` towards it.
struct WallCase {
    int side;  // +1: wall on the right, -1: on the left
    float gap, dx;
    float expectedMove;
    bool expectedContact;
};

class WallTest : public MoverScene, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, StopsWithTheBoxEdgeOnTheWall) {
    const auto& p = GetParam();
    Box({0, -0.5f}, {20, 1});
    Box({p.side * 2.5f, 2}, {1, 4});  // face at x = ±2
    float facingEdge = p.side * (2 - p.gap);
    auto* body = Mover({p.side > 0 ? facingEdge - 1 : facingEdge, 0});
    Step();
    body->collisions.faceDir = p.side;  // a body at rest keeps the side it last faced
    float x0 = Pos(*body).x;
    body->Move(Vector3(p.side * p.dx, 0, 0), false);
    EXPECT_NEAR((Pos(*body).x - x0) * p.side, p.expectedMove, kEps);
    EXPECT_EQ(p.side > 0 ? body->collisions.right : body->collisions.left, p.expectedContact);
    EXPECT_FALSE(p.side > 0 ? body->collisions.left : body->collisions.right);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, WallTest,
    ::testing::Values(WallCase{+1, 0.05f, 0.0f, 0.05f, true},   // at rest, within the probe: pulled to it
                      WallCase{-1, 0.05f, 0.0f, 0.05f, true},
                      WallCase{+1, 0.1f, 0.0f, 0.0f, false},    // at rest, beyond the 0.075 probe
                      WallCase{+1, 0.3f, 0.5f, 0.3f, true},     // walking into it
                      WallCase{-1, 0.3f, 0.5f, 0.3f, true},
                      WallCase{+1, 0.6f, 0.5f, 0.5f, false},    // wall out of reach this frame
                      WallCase{+1, 0.0f, 0.5f, 0.0f, true}));  // already touching

TEST_F(Controller2DTest, ZeroHorizontalDisplacementKeepsTheFacing) {
    Box({0, -0.5f}, {20, 1});
    auto* body = Mover({0, 0});
    Step();
    EXPECT_EQ(body->collisions.faceDir, 1);
    body->Move(Vector3(-0.1f, 0, 0), false);
    EXPECT_EQ(body->collisions.faceDir, -1);
    body->Move(Vector3(0, -0.1f, 0), false);
    EXPECT_EQ(body->collisions.faceDir, -1);
}

struct SlopeCase {
    float degrees;
    bool climbs;
};

class ClimbTest : public MoverScene, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ClimbTest, ClimbsUpToTheMaxClimbAngle) {
    const auto& p = GetParam();
    RampUpRight(0, p.degrees);
    auto* body = Mover({-1, 0});  // right edge at the foot of the ramp
    Step();
    Vector2 start = Pos(*body);
    // Several frames walking right under a little gravity, as the player does.
    for (int i = 0; i < 5; ++i) body->Move(Vector3(0.1f, -0.01f, 0), false);
    Vector2 moved = Pos(*body) - start;
    if (p.climbs) {
        EXPECT_TRUE(body->collisions.climbingSlope);
        EXPECT_TRUE(body->collisions.below);
        EXPECT_FALSE(body->collisions.right);
        EXPECT_NEAR(body->collisions.slopeAngle, p.degrees, 0.05f);
        // The front foot rides the slope, its ray origin one skin width from the surface; it started at the foot.
        EXPECT_NEAR(moved.y, std::tan(p.degrees * math::Deg2Rad) * moved.x - RaycastController::skinWidth, 0.005f);
        EXPECT_GT(moved.y, 0.05f);
    } else {
        EXPECT_FALSE(body->collisions.climbingSlope);
        EXPECT_TRUE(body->collisions.right);
        EXPECT_LT(moved.x, 0.02f);
        EXPECT_NEAR(moved.y, 0, kEps);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, ClimbTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{45, true}, SlopeCase{70, true},
                                           SlopeCase{85, false}));

class DescendTest : public MoverScene, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(DescendTest, FollowsASlopeDownUpToTheMaxDescendAngle) {
    const auto& p = GetParam();
    // A ramp falling to the right from (0, h) to (w, 0).
    float w = 2, h = std::tan(p.degrees * math::Deg2Rad) * w;
    Polygon({{0, 0}, {w, 0}, {0, h}});
    Box({-5, h - 0.5f}, {10, 1});  // a plateau left of it, top at h
    auto* body = Mover({-0.9f, h}, {1, 1});  // rear foot on the plateau, front over the slope
    Step();
    Vector2 start = Pos(*body);
    const float dx = 0.05f, gravityStep = -0.01f;
    for (int i = 0; i < 25; ++i) body->Move(Vector3(dx, gravityStep, 0), false);
    Vector2 moved = Pos(*body) - start;
    if (p.climbs) {
        EXPECT_TRUE(body->collisions.descendingSlope);
        EXPECT_TRUE(body->collisions.below);
        EXPECT_NEAR(body->collisions.slopeAngle, p.degrees, 0.05f);
        // The rear foot's lowest ray rests on the surface.
        float rayX = Pos(*body).x - 0.5f + RaycastController::skinWidth;
        float surface = h - std::tan(p.degrees * math::Deg2Rad) * rayX;
        EXPECT_NEAR(Pos(*body).y - 0.5f, surface, 0.005f);
    } else {
        // Too steep to stick to: it walks off and falls only by its own displacement.
        EXPECT_FALSE(body->collisions.descendingSlope);
        EXPECT_NEAR(moved.x, 25 * dx, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, DescendTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{45, true}, SlopeCase{85, false}));

TEST_F(Controller2DTest, JumpsUpThroughAOneWayPlatformAndLandsOnIt) {
    Box({0, 2.25f}, {10, 0.5f}, "Through");  // from y = 2 to 2.5
    auto* body = Mover({-0.5f, 0.9f});        // top at 1.9
    Step();
    body->Move(Vector3(0, 0.6f, 0), false);  // top at 2.5: inside the platform
    EXPECT_NEAR(Pos(*body).y, 2.0f, kEps);
    EXPECT_FALSE(body->collisions.above);
    body->Move(Vector3(0, 1.0f, 0), false);  // feet at 2.5 + 0.5 = 3.0, above it
    EXPECT_NEAR(Pos(*body).y - 0.5f, 2.5f, kEps);
    body->Move(Vector3(0, -0.3f, 0), false);  // falls back onto its top
    EXPECT_NEAR(Pos(*body).y - 0.5f, 2.5f, kEps);
    EXPECT_TRUE(body->collisions.below);
}

TEST_F(Controller2DTest, FeetInsideAOneWayPlatformFallThroughIt) {
    Box({0, 2.25f}, {10, 0.5f}, "Through");
    auto* body = Mover({-0.5f, 2.3f});  // feet inside the platform
    Step();
    body->Move(Vector3(0, -0.1f, 0), false);
    EXPECT_NEAR(Pos(*body).y - 0.5f, 2.2f, kEps);
    EXPECT_FALSE(body->collisions.below);
}

struct DropCase {
    float inputY;
    bool drops;
};

class DropThroughTest : public MoverScene, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropThroughTest, OnlyADownInputOfExactlyMinusOneDrops) {
    const auto& p = GetParam();
    Box({0, 1.75f}, {10, 0.5f}, "Through");  // top at 2
    auto* body = Mover({-0.5f, 2});
    Step();
    body->Move(Vector3(0, -0.1f, 0), Vector2(0, p.inputY), false);
    EXPECT_EQ(body->collisions.fallingThroughPlatform, p.drops);
    EXPECT_EQ(body->collisions.below, !p.drops);
    EXPECT_NEAR(Pos(*body).y - 0.5f, p.drops ? 1.9f : 2.0f, kEps);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DropThroughTest,
                         ::testing::Values(DropCase{-1, true}, DropCase{-0.5f, false}, DropCase{0, false},
                                           DropCase{1, false}));

TEST_F(Controller2DTest, ADropIgnoresEveryOneWayPlatformFor0_2Seconds) {
    Box({0, 1.75f}, {10, 0.5f}, "Through");  // top at 2
    Box({0, 1.125f}, {10, 0.25f}, "Through");  // from 1 to 1.25
    Box({0, -0.5f}, {10, 1});                // solid ground, top at 0
    auto* body = Mover({-0.5f, 2});
    Step();
    body->Move(Vector3(0, -0.1f, 0), Vector2(0, -1), false);
    ASSERT_TRUE(body->collisions.fallingThroughPlatform);
    // Without asking again it falls through the lower platform too, but not through solid ground.
    body->Move(Vector3(0, -1.0f, 0), false);
    EXPECT_NEAR(Pos(*body).y - 0.5f, 0.9f, kEps);
    body->Move(Vector3(0, -1.5f, 0), false);
    EXPECT_NEAR(Pos(*body).y - 0.5f, 0.0f, kEps);
    EXPECT_TRUE(body->collisions.below);
    EXPECT_TRUE(body->collisions.fallingThroughPlatform);

    Step(11);  // 11/60 s: not yet
    EXPECT_TRUE(body->collisions.fallingThroughPlatform);
    Step(2);
    EXPECT_FALSE(body->collisions.fallingThroughPlatform);
}

TEST_F(Controller2DTest, WithoutPhysicsItPassesThroughFloorsAndWalls) {
    Box({0, -0.5f}, {20, 1});
    Box({1.5f, 2}, {1, 4});  // wall face at x = 1
    auto* body = Mover({-0.5f, 0});
    Step();
    body->HandlePhysic = false;
    body->Move(Vector3(2, -0.5f, 0), false);
    EXPECT_NEAR(Pos(*body).x, 2.0f, kEps);
    EXPECT_NEAR(Pos(*body).y, 0.0f, kEps);
    EXPECT_FALSE(body->collisions.below);
    EXPECT_FALSE(body->collisions.right);
}

TEST_F(Controller2DTest, WithoutPhysicsASlopeStillBendsADownwardMove) {
    float h = std::tan(30 * math::Deg2Rad) * 2;
    Polygon({{0, 0}, {2, 0}, {0, h}});
    Box({-5, h - 0.5f}, {10, 1});
    auto* body = Mover({-0.05f, h});  // rear foot just before the edge
    Step();
    body->HandlePhysic = false;
    for (int i = 0; i < 10; ++i) body->Move(Vector3(0.05f, -0.001f, 0), false);
    EXPECT_TRUE(body->collisions.descendingSlope);
    EXPECT_TRUE(body->collisions.below);
}

TEST_F(Controller2DTest, StandingOnAPlatformCountsAsGrounded) {
    auto* body = Mover({0, 5});
    Step();
    body->Move(Vector3(0, 0.1f, 0), true);
    EXPECT_TRUE(body->collisions.below);
    body->Move(Vector3(0, 0.1f, 0), false);
    EXPECT_FALSE(body->collisions.below);
}

TEST_F(Controller2DTest, LedgeProbeLooksBelowTheFrontFoot) {
    Box({-2, -0.5f}, {4, 1});  // ground from x = -4 to 0
    auto* body = Mover({-1.5f, 0});
    Step();
    body->Move(Vector3(0.01f, -0.01f, 0), false);
    EXPECT_TRUE(body->collisions.isGrounedAhead);
    // The probe starts where the body stands before it moves: past the edge at x = 0 only on the next move.
    body->Move(Vector3(0.6f, -0.01f, 0), false);
    body->Move(Vector3(0.01f, -0.01f, 0), false);
    EXPECT_FALSE(body->collisions.isGrounedAhead);
    EXPECT_TRUE(body->collisions.below);
    body->Move(Vector3(-0.01f, -0.01f, 0), false);  // facing back over the ground
    EXPECT_TRUE(body->collisions.isGrounedAhead);
}

TEST_F(Controller2DTest, RaySpacingPutsTheOuterRaysOnTheInsetCorners) {
    auto* body = Mover({0, 0}, {1, 2});
    body->horizontalRayCount = 0;
    body->verticalRayCount = 1;
    Step();
    EXPECT_EQ(body->horizontalRayCount, 2);
    EXPECT_EQ(body->verticalRayCount, 2);
    EXPECT_NEAR(body->horizontalRaySpacing, 2 - 2 * RaycastController::skinWidth, kEps);
    EXPECT_NEAR(body->verticalRaySpacing, 1 - 2 * RaycastController::skinWidth, kEps);
    body->UpdateRaycastOrigins();
    EXPECT_NEAR(body->raycastOrigins.bottomLeft.x, 0.015f, kEps);
    EXPECT_NEAR(body->raycastOrigins.topRight.y, 1.985f, kEps);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(Controller2DContent, FieldsAndTimedCallsComeFromTheDescription) {
    engine::Runtime rt;
    engine::RegisterPhysics(rt.registry);
    RegisterPlayer(rt.registry);
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
        {"name": "Mover", "layer": 3, "position": [0, 2], "components": [
            {"type": "BoxCollider2D"},
            {"type": "Controller2D", "collisionMask": 1, "verticalRayCount": 6, "maxClimbAngle": 50}]}]})");
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(doc, "mover.json", "Mover")));
    rt.Step();
    auto* body = rt.ActiveScene().Find("Mover")->GetComponent<Controller2D>();
    EXPECT_EQ(body->collisionMask, 1u);
    EXPECT_EQ(body->verticalRayCount, 6);
    EXPECT_EQ(body->maxClimbAngle, 50);
    EXPECT_EQ(body->maxDescendAngle, 80);
    body->Move(Vector3(0, -3, 0), false);
    EXPECT_TRUE(body->collisions.below);

    body->collisions.fallingThroughPlatform = true;
    EXPECT_TRUE(body->CallMethod("ResetFallingThroughPlatform"));
    EXPECT_FALSE(body->collisions.fallingThroughPlatform);
}

}  // namespace
}  // namespace game::test
