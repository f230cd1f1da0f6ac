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

TEST(UnchangedObjects, AWalkerMeetsTriggersMadeOrMovedBesideIt) {
    Runtime rt;
    BoxCollider2D* walker = AddBox(rt, "Walker", {0, 0});
    auto* recorder = walker->GameObject().AddComponent<TriggerRecorder>();
    AddBox(rt, "Far", {3, 0}, {1, 1}, true);
    auto step = [&](float x) {
        walker->GetTransform().SetPosition({x, 0});
        rt.Step();
        return recorder->Take();
    };
    step(0.01f);
    step(0.02f);  // the pass now knows the walker's neighbours
    AddBox(rt, "Coin", {0.5f, 0}, {0.5f, 0.5f}, true);
    EXPECT_EQ(step(0.03f), (std::vector<std::string>{"Enter Coin", "Stay Coin"}));
    BoxCollider2D* zone = AddBox(rt, "Zone", {0.03f, 5}, {1, 1}, true);
    step(0.04f);
    zone->GetTransform().SetPosition({0.04f, 0.5f});
    EXPECT_EQ(step(0.04f), (std::vector<std::string>{"Stay Coin", "Enter Zone", "Stay Zone"}));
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
