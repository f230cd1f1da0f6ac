// Colliders live in trees by layer and kind: queries and contacts must find them wherever their body
// has gone, in their current role and on their current layer.
#include "engine/physics/Body.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddBox;
using test::TriggerRecorder;

TEST(QueryTrees, QueriesFindATriggerWhereverItsBodyWent) {
    Runtime rt;
    BoxCollider2D* moved = AddBox(rt, "Moved", {2, 0}, {1, 1}, true);
    BoxCollider2D* falling = AddBox(rt, "Falling", {20, 10}, {1, 1}, true);
    falling->GameObject().AddComponent<Body>();
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    moved->GetTransform().SetPosition({6, 0});
    rt.Run(60);
    float fallenY = falling->GetTransform().Position().y;
    ASSERT_LT(fallenY, 9);

    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 4));
    EXPECT_FLOAT_EQ(physics.Raycast({0, 0}, {1, 0}, 10).distance, 5.5f);
    EXPECT_EQ(physics.OverlapPoint({6, 0}), moved);
    EXPECT_EQ(physics.OverlapPoint({2, 0}), nullptr);

    EXPECT_EQ(physics.OverlapPoint({20, fallenY}), falling);
    EXPECT_EQ(physics.OverlapPoint({20, 10}), nullptr);
    EXPECT_EQ(physics.OverlapBox({20, fallenY}, {0.2f, 0.2f}, 0), falling);
    EXPECT_EQ(physics.OverlapCircle({20, fallenY + 1}, 0.6f).collider, falling);
    RaycastHit down = physics.Raycast({20, 20}, {0, -1}, 30);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider, falling);
    EXPECT_NEAR(down.point.y, fallenY + 0.5f, 1e-4);
}

TEST(QueryTrees, RaysTakeTheNearestOfSolidsAndTriggers) {
    Runtime rt;
    AddBox(rt, "Solid", {3, 0});
    AddBox(rt, "Zone", {6, 0}, {4, 1}, true);
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    struct Case {
        Vector2 origin, direction;
        const char* expected;
        float distance;
    } cases[] = {
        {{0, 0}, {1, 0}, "Solid", 2.5f},  // the solid is nearer
        {{10, 0}, {-1, 0}, "Zone", 2},    // the trigger is nearer
        {{7, 0}, {-1, 0}, "Zone", 0},     // the trigger holds the origin
        {{3, 0}, {1, 0}, "Solid", 0},     // the solid holds the origin, inside the trigger's reach
    };
    for (const Case& c : cases) {
        RaycastHit hit = physics.Raycast(c.origin, c.direction, 20);
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit.collider->GameObject().name, c.expected) << c.origin.x;
        EXPECT_FLOAT_EQ(hit.distance, c.distance) << c.origin.x;
    }
}

TEST(QueryTrees, ACollidersRoleAndLayerChangesReachQueriesAndContacts) {
    Runtime rt;
    BoxCollider2D* coin = AddBox(rt, "Coin", {0, 0}, {1, 1}, true, 3);
    auto* recorder = coin->GameObject().AddComponent<TriggerRecorder>();
    BoxCollider2D* walker = AddBox(rt, "Walker", {5, 0});
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    walker->GetTransform().SetPosition({0.5f, 0});
    rt.Step();
    EXPECT_EQ(recorder->Take().front(), "Enter Walker");

    // Made solid: two solids make no contact, and a solid-only layer query finds it.
    coin->isTrigger = false;
    rt.Step();
    EXPECT_EQ(recorder->Take(), std::vector<std::string>{"Exit Walker"});
    EXPECT_EQ(physics.OverlapPoint({-0.4f, 0}, LayerMask::Of(3)), coin);

    // A trigger again, on a layer no trigger was on before.
    coin->isTrigger = true;
    coin->GameObject().layer = 7;
    rt.Step();
    EXPECT_EQ(recorder->Take().front(), "Enter Walker");
    EXPECT_EQ(physics.OverlapPoint({-0.4f, 0}, LayerMask::Of(7)), coin);
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}, 10, LayerMask::Of(7)).collider, coin);

    coin->GameObject().Destroy();
    rt.Step();
    EXPECT_EQ(physics.OverlapPoint({-0.4f, 0}), nullptr);
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}, 10).collider, walker);
}

}  // namespace
}  // namespace engine
