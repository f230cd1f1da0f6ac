/*
 * Checks the point, circle and box queries of PhysicsWorld on small scenes placed by hand. List
 * queries fill a vector passed in by the caller, while single ones return a collider or a hit. The
 * expected answers follow from where the shapes' faces lie, with care for order, layer masks,
 * faces that only touch and outlines that bend inwards.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddBox;

TEST(Overlap, CircleAllIsOrderedByDistanceWithClosestPoints) {
    Runtime rt;
    AddBox(rt, "Right", {3, 0});              // faces x = 2.5: 2.5 away
    AddBox(rt, "Holding", {0, 0.2f}, {1, 1});  // holds the centre: 0 away
    AddBox(rt, "Above", {0, 2}, {1, 1});       // bottom at 1.5
    // Its near face is at 9.5, far beyond the radius of 3, so five boxes give four hits.
    AddBox(rt, "Far", {10, 0});
    AddBox(rt, "Trigger", {-2, 0}, {1, 1}, true, 4);  // face at -1.5
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    std::vector<OverlapHit> hits;
    physics.OverlapCircleAll({0, 0}, 3, LayerMask::All, hits);
    ASSERT_EQ(hits.size(), 4u);
    // Above and Trigger tie at 1.5 and are expected in the order they were made. For the box that
    // holds the centre, the closest point is the centre itself.
    struct Expected {
        const char* name;
        Vector2 point;
        float distance;
    } expected[] = {{"Holding", {0, 0}, 0}, {"Above", {0, 1.5f}, 1.5f}, {"Trigger", {-1.5f, 0}, 1.5f}, {"Right", {2.5f, 0}, 2.5f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hits[i].collider->GameObject().name, expected[i].name) << i;
        EXPECT_NEAR(hits[i].point.x, expected[i].point.x, 1e-5) << i;
        EXPECT_NEAR(hits[i].point.y, expected[i].point.y, 1e-5) << i;
        EXPECT_NEAR(hits[i].distance, expected[i].distance, 1e-5) << i;
    }
    // The vector still holds the four earlier hits; a count of 3 shows that the query replaces its
    // contents. The mask leaves out layer 4, where the trigger is.
    physics.OverlapCircleAll({0, 0}, 3, ~LayerMask::Of(4), hits);
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 3).collider->GameObject().name, "Holding");
    EXPECT_FALSE(physics.OverlapCircle({0, -5}, 1).collider);
    // A circle that only reaches a face does not overlap it.
    EXPECT_FALSE(physics.OverlapCircle({3, -2}, 1.5f).collider);
}

TEST(Overlap, PointAndBox) {
    Runtime rt;
    BoxCollider2D* a = AddBox(rt, "A", {0, 0}, {2, 2});
    // A spans x from -1 to 1 and B from 0 to 2, so they share the strip from 0 to 1.
    BoxCollider2D* b = AddBox(rt, "B", {1, 0}, {2, 2}, false, 5);
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0}), a);  // both hold it: the first made
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0}, LayerMask::Of(5)), b);
    EXPECT_EQ(physics.OverlapPoint({1.9f, 0}), b);
    EXPECT_EQ(physics.OverlapPoint({5, 0}), nullptr);
    std::vector<Collider*> found;
    // This box spans x from -1.9 to -0.9: it reaches 0.1 past A's left face at -1 and stays clear
    // of B.
    physics.OverlapBoxAll({-1.4f, 0}, {1, 1}, 0, LayerMask::All, found);
    EXPECT_EQ(found, std::vector<Collider*>{a});
    // Turned 45°, a 1×1 box at x = 2.6 reaches 2.6 - 0.707 < 2: B only.
    EXPECT_EQ(physics.OverlapBox({2.6f, 0}, {1, 1}, 45), b);
    EXPECT_EQ(physics.OverlapBox({3.5f, 0}, {1, 1}, 0), nullptr);  // touches B's face only
}

TEST(Overlap, ConcavePolygonsAreSolidOnlyWhereTheOutlineIs) {
    Runtime rt;
    SceneObject* o = rt.ActiveScene().CreateObject("L");
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // an L
    // The points were set after the component was added; Refresh rebuilds the shape from them, so
    // the queries below need no step.
    poly->Refresh();
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    EXPECT_EQ(physics.OverlapPoint({0.5f, 2.5f}), poly);
    EXPECT_EQ(physics.OverlapPoint({2.5f, 0.5f}), poly);
    // In the notch of the L: within its 3×3 bounds but outside its outline.
    EXPECT_EQ(physics.OverlapPoint({2, 2}), nullptr);
    // The ray starts in the notch and falls from y = 2.5 to the top of the foot at y = 1.
    EXPECT_FLOAT_EQ(physics.Raycast({2, 2.5f}, {0, -1}, 5).distance, 1.5f);
    Rect bounds = poly->Bounds();
    EXPECT_EQ(bounds.width, 3);
    EXPECT_EQ(bounds.height, 3);
    // A flipped object mirrors its shape.
    o->GetTransform().SetLocalScale({-1, 1, 1});
    rt.Step();
    EXPECT_EQ(physics.OverlapPoint({-2.5f, 0.5f}), poly);
    EXPECT_EQ(physics.OverlapPoint({2.5f, 0.5f}), nullptr);
}

}  // namespace
}  // namespace engine
