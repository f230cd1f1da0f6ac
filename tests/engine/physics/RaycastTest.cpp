/*
 * Checks what PhysicsWorld::Raycast reports: the collider, the distance, the point and the normal.
 * The tests place colliders in a fresh Runtime, cast rays along the axes and compare the result
 * with distances worked out from the faces. Rays see triggers as well as solids, take the nearest
 * hit, and answer at distance zero when they start inside a shape. A test that moves a collider
 * steps the runtime before casting, so that the world has its new place.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddBox;

TEST(Raycast, OriginInsideABoxHitsItAtDistanceZero) {
    Runtime rt;
    BoxCollider2D* box = AddBox(rt, "Wall", {0, 0}, {2, 2});
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    for (Vector2 origin : {Vector2{0, 0}, Vector2{0.5f, -0.9f}, Vector2{1, 0}}) {  // inside, and on a face
        RaycastHit hit = physics.Raycast(origin, {1, 0}, 5);
        ASSERT_TRUE(hit) << origin.x << "," << origin.y;
        EXPECT_EQ(hit.collider, box);
        EXPECT_EQ(hit.distance, 0);
        EXPECT_EQ(hit.fraction, 0);
        EXPECT_EQ(hit.point, origin);
        // A ray that starts inside crosses no face on its way in, so the normal is its direction
        // reversed: {1, 0} gives {-1, 0}.
        EXPECT_EQ(hit.normal, Vector2(-1, 0));
    }
    // Circles are solid too.
    SceneObject* ball = rt.ActiveScene().CreateObject("Ball");
    ball->GetTransform().SetPosition({10, 0});
    auto* circle = ball->AddComponent<CircleCollider2D>();
    // Starts 0.2 from the centre. A hollow circle would be hit at its rim, at a distance above
    // zero.
    RaycastHit hit = physics.Raycast({10.2f, 0}, {0, 1}, 3);
    EXPECT_EQ(hit.collider, circle);
    EXPECT_EQ(hit.distance, 0);
}

TEST(Raycast, MissesWhatIsBeyondItsLengthOrBeside) {
    Runtime rt;
    AddBox(rt, "Wall", {5, 0});
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    // The wall's near face is at 5 - 0.5 = 4.5, so a length of 4.4 stops short and the 4.6 used
    // below reaches it.
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 4.4f));
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 1}, 100));
    EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0}, 100));
    RaycastHit hit = physics.Raycast({0, 0}, {2, 0}, 4.6f);  // the direction need not be a unit vector
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    // The fraction is measured against the length passed in, 4.6, and not against the direction
    // vector's own length of 2.
    EXPECT_FLOAT_EQ(hit.fraction, 4.5f / 4.6f);
    EXPECT_EQ(hit.normal, Vector2(-1, 0));
    EXPECT_FLOAT_EQ(hit.point.x, 4.5f);
}

TEST(Raycast, ReturnsTheNearestOfSeveralWhateverTheirOrder) {
    // Created far to near and near to far, so the tree order differs from the distance order.
    for (bool reversed : {false, true}) {
        Runtime rt;
        std::vector<BoxCollider2D*> boxes;
        for (int i = 0; i < 20; ++i) {
            // k numbers a box by its place and not by when it was made, so Box0 is the nearest to
            // the origin in both passes.
            int k = reversed ? 19 - i : i;
            // The sideways offsets are 0, 0.1 or 0.2, less than the half height of 0.5, so a ray
            // along y = 0 crosses all twenty boxes.
            boxes.push_back(AddBox(rt, "Box" + std::to_string(k), {3.0f + 2 * k, 0.1f * (k % 3)}));
        }
        auto& physics = PhysicsWorld::Of(rt.ActiveScene());
        rt.Step();
        RaycastHit hit = physics.Raycast({0, 0}, {1, 0}, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GameObject().name, "Box0");
        EXPECT_FLOAT_EQ(hit.distance, 2.5f);
        // Cast from the other end, the ray must meet Box19 first, at x = 3 + 2 · 19 = 41.
        hit = physics.Raycast({100, 0}, {-1, 0}, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GameObject().name, "Box19");
    }
}

TEST(Raycast, LayerMaskDecidesWhatItSeesTriggersIncluded) {
    Runtime rt;
    AddBox(rt, "Near", {2, 0}, {1, 1}, /*trigger*/ true, /*layer*/ 3);
    AddBox(rt, "Far", {5, 0}, {1, 1}, false, 8);
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    // A mask has one bit for each layer, and Of gives the bit of one. A mask of 0 therefore names
    // no layer and sees nothing.
    struct Case {
        uint32_t mask;
        const char* expected;  // null: no hit
    } cases[] = {
        {LayerMask::All, "Near"},
        {LayerMask::Of(3), "Near"},
        {LayerMask::Of(8), "Far"},
        {LayerMask::Of(0) | LayerMask::Of(4), nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit = physics.Raycast({0, 0}, {1, 0}, 10, c.mask);
        // The name check further down reads hit.collider, so cases that expect a miss have to
        // leave before it.
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << c.mask;
        EXPECT_EQ(hit.collider->GameObject().name, c.expected);
    }
    // The mask also filters the hit at the origin.
    EXPECT_EQ(physics.Raycast({2, 0}, {1, 0}, 10, LayerMask::Of(8)).distance, 2.5f);
}

TEST(Raycast, SeesACollidersNewPlaceAfterItsObjectMoves) {
    Runtime rt;
    BoxCollider2D* box = AddBox(rt, "Platform", {5, 0});
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    box->GetTransform().SetPosition({8, 0});
    rt.Step();
    // The near face is now at 8 - 0.5 = 7.5; a world still holding the old place would answer 4.5.
    EXPECT_FLOAT_EQ(physics.Raycast({0, 0}, {1, 0}, 20).distance, 7.5f);
    // Rotation and scale follow the object too: a box scaled to 4 wide, turned 90°, is 4 tall.
    box->GetTransform().SetLocalScale({4, 1, 1});
    box->GetTransform().SetRotation(90);
    rt.Step();
    // Turned, the box reaches up to y = 2, so the ray from 10 travels 8. Without the turn its top
    // would be at 0.5 and the distance 9.5.
    EXPECT_FLOAT_EQ(physics.Raycast({8, 10}, {0, -1}, 20).distance, 8);
    // Bounds are along the world's axes, so after the quarter turn the long side counts as height.
    Rect bounds = box->Bounds();
    EXPECT_NEAR(bounds.height, 4, 1e-5);
    EXPECT_NEAR(bounds.width, 1, 1e-5);
}

TEST(Raycast, EdgesAreHitFromEitherSide) {
    Runtime rt;
    SceneObject* o = rt.ActiveScene().CreateObject("Ground");
    auto* edge = o->AddComponent<EdgeCollider2D>();
    // Two segments: flat up to x = 0, then rising by 1 over 5 units.
    edge->points = {{-5, 0}, {0, 0}, {5, 1}};
    edge->Refresh();
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    EXPECT_FLOAT_EQ(physics.Raycast({-2, 3}, {0, -1}, 10).distance, 3);
    // From below: an edge has no inside, so both sides must give the same distance.
    EXPECT_FLOAT_EQ(physics.Raycast({-2, -3}, {0, 1}, 10).distance, 3);
    // Halfway up the slope, at x = 2.5, the edge is 0.5 high, so the ray from y = 3 travels 2.5.
    EXPECT_NEAR(physics.Raycast({2.5f, 3}, {0, -1}, 10).distance, 2.5f, 1e-5);
}

}  // namespace
}  // namespace engine

namespace {

// Floats near 5000 are about 0.0005 apart, so adding 1e-5 changes nothing and the ray has no
// extent left. What remains is whether its origin lies in a collider.
TEST(RaycastLength, ARayTooShortToMoveItsEndIsAPointTest) {
    engine::Runtime rt;
    auto* ground = rt.ActiveScene().CreateObject("Ground");
    ground->GetTransform().SetPosition({-5000, 0, 0});
    ground->AddComponent<engine::BoxCollider2D>()->size = {4, 4};
    rt.Step();
    auto& world = engine::PhysicsWorld::Of(rt.ActiveScene());
    // At x = -5000 a step of 1e-5 is below a float's resolution: the end point equals the origin.
    auto inside = world.Raycast({-5000, 0}, {1, 0}, 1e-5f);
    EXPECT_TRUE(inside);
    EXPECT_FLOAT_EQ(inside.distance, 0);
    // Ten units up is clear of the ground, which reaches y = 2, so a ray without extent must
    // report a miss here.
    EXPECT_FALSE(world.Raycast({-5000, 10}, {1, 0}, 1e-5f));
}

}  // namespace
