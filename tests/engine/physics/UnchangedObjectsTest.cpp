// The physics world skips what did not change (transforms not set since the last step, trigger sides with
// no Stay handler, bodies of triggers alone left out of Box2D): each skip must end the moment it no longer
// holds.
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddBox;
using test::TriggerRecorder;

class Plain : public Component {};

TEST(UnchangedObjects, ACollidersFollowsEveryTransformAboveIt) {
    Runtime rt;
    Scene& scene = rt.ActiveScene();
    SceneObject* grand = scene.CreateObject("Grand");
    SceneObject* parent = scene.CreateObject("Parent", grand);
    BoxCollider2D* box = AddBox(rt, "Child", {0, 0}, {1, 1}, true);
    box->GameObject().GetTransform().SetParent(&parent->GetTransform(), false);
    auto& physics = PhysicsWorld::Of(scene);
    rt.Step();
    ASSERT_EQ(physics.OverlapPoint({0, 0}), box);

    grand->GetTransform().SetPosition({10, 0});
    rt.Step();
    EXPECT_EQ(physics.OverlapPoint({10, 0}), box);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);

    parent->GetTransform().SetLocalScale({3, 3, 1});
    rt.Step();
    EXPECT_EQ(physics.OverlapPoint({11.2f, 0}), box);

    rt.Run(3);  // nothing set since: the collider stays where it is
    EXPECT_EQ(physics.OverlapPoint({11.2f, 0}), box);
}

TEST(UnchangedObjects, AStayHandlerAddedLaterHearsTheOverlap) {
    Runtime rt;
    BoxCollider2D* zone = AddBox(rt, "Zone", {0, 0}, {2, 2}, true);
    zone->GameObject().AddComponent<Plain>();
    BoxCollider2D* walker = AddBox(rt, "Walker", {5, 0});
    walker->GetTransform().SetPosition({0.5f, 0});
    rt.Run(3);  // both sides found quiet

    auto* recorder = zone->GameObject().AddComponent<TriggerRecorder>();
    rt.Step();
    EXPECT_EQ(recorder->Take(), std::vector<std::string>{"Stay Walker"});
}

TEST(UnchangedObjects, ATriggerMadeSolidCatchesAFallingBody) {
    Runtime rt;
    BoxCollider2D* floor = AddBox(rt, "Floor", {0, 0}, {10, 1}, true);
    BoxCollider2D* crate = AddBox(rt, "Crate", {0, 3});
    crate->GameObject().AddComponent<Body>();
    rt.Run(5);
    floor->isTrigger = false;
    rt.Run(120);
    EXPECT_NEAR(crate->GetTransform().Position().y, 1, 0.05f);

    floor->isTrigger = true;  // a trigger again: the crate falls through
    rt.Run(60);
    EXPECT_LT(crate->GetTransform().Position().y, -1);
}

}  // namespace
}  // namespace engine
