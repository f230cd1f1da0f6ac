/*
 * Checks how Body and SpringJoint move objects in a stepped Runtime. The tests build objects in
 * the active scene, set fields on their components, advance with Step or Run, and compare
 * velocity, position or spring length with values worked out by hand. Those values rest on a step
 * of 1/60 s and a gravity of 9.81 downwards, so a change to either default shows up here.
 */
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SpringJoint.h"
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddBox;

TEST(Body, ADynamicBodyFallsAndLandsOnTheGround) {
    Runtime rt;
    // Centred at -0.5 and 1 high, so its top face is at y = 0 and a 1×1 crate comes to rest with
    // its centre at 0.5.
    AddBox(rt, "Ground", {0, -0.5f}, {20, 1});
    BoxCollider2D* crate = AddBox(rt, "Crate", {0, 5});
    auto* body = crate->GameObject().AddComponent<Body>();
    rt.Step();
    // One step of semi-implicit Euler: v = g·Δt, then y moves by v·Δt.
    EXPECT_NEAR(body->Velocity().y, -9.81f / 60, 1e-4);
    EXPECT_NEAR(crate->GetTransform().Position().y, 5 - 9.81f / 3600, 1e-4);
    // Three seconds. The fall of 4.5 units takes about √(2 · 4.5 / 9.81) ≈ 0.96 s, which leaves
    // two seconds to settle.
    rt.Run(180);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);  // resting on the ground (within the skin)
    EXPECT_NEAR(body->Velocity().y, 0, 0.05f);
}

TEST(Body, GravityScaleScalesTheFall) {
    Runtime rt;
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        // No collider is added: a body must fall without a shape too.
        SceneObject* o = rt.ActiveScene().CreateObject("Item");
        auto* b = o->AddComponent<Body>();
        b->gravityScale = scale;
        rt.Step();
        EXPECT_NEAR(b->Velocity().y, -9.81f * scale / 60, 1e-4) << scale;
        o->Destroy();
    }
}

TEST(Body, ForceAndImpulseChangeVelocityAsTheirModesSay) {
    struct Case {
        float mass;
        Vector2 amount;
        ForceMode mode;
        Vector2 dv;
    } cases[] = {
        {1, {60, 0}, ForceMode::Force, {1, 0}},       // F·Δt/m = 60 / 60 / 1
        {2, {60, 0}, ForceMode::Force, {0.5f, 0}},
        {4, {0, 240}, ForceMode::Force, {0, 1}},
        {1, {3, 0}, ForceMode::Impulse, {3, 0}},      // J/m
        {2, {3, 0}, ForceMode::Impulse, {1.5f, 0}},
        {0.5f, {0, -2}, ForceMode::Impulse, {0, -4}},
    };
    for (const Case& c : cases) {
        Runtime rt;
        BoxCollider2D* box = AddBox(rt, "Item", {0, 0}, {0.5f, 2});  // its shape must not change the mass
        auto* body = box->GameObject().AddComponent<Body>();
        body->mass = c.mass;
        body->gravityScale = 0;
        body->SetVelocity({1, 1});
        // With gravity off and one step already taken, the change measured after the next step
        // comes from AddForce alone.
        rt.Step();
        body->AddForce(c.amount, c.mode);
        rt.Step();
        Vector2 dv = body->Velocity() - Vector2{1, 1};
        EXPECT_NEAR(dv.x, c.dv.x, 1e-4) << c.mass << (c.mode == ForceMode::Force ? " force" : " impulse");
        EXPECT_NEAR(dv.y, c.dv.y, 1e-4) << c.mass << (c.mode == ForceMode::Force ? " force" : " impulse");
        rt.Step();  // a force lasts one step; an impulse is taken once
        EXPECT_NEAR((body->Velocity() - Vector2{1, 1} - c.dv).Length(), 0, 1e-4);
    }
}

TEST(Body, ForcesGivenBeforeTheBodyJoinsAreKept) {
    Runtime rt;
    // A dormant object has not joined the physics world yet, so the calls below have to be
    // remembered until Awaken.
    SceneObject* o = rt.ActiveScene().CreateObject("Late", nullptr, /*dormant*/ true);
    auto* body = o->AddComponent<Body>();
    body->gravityScale = 0;
    body->AddForce({0, 5}, ForceMode::Impulse);
    // Comes after the impulse and must not wipe it out: {2, 0} plus 5 upwards at the default mass
    // of 1 gives {2, 5}.
    body->SetVelocity({2, 0});
    rt.ActiveScene().Awaken(*o);
    rt.Step();
    EXPECT_NEAR(body->Velocity().x, 2, 1e-5);
    EXPECT_NEAR(body->Velocity().y, 5, 1e-5);
}

TEST(Body, KinematicBodiesFollowTheirTransformAndDynamicOnesCanBeTeleported) {
    Runtime rt;
    BoxCollider2D* lift = AddBox(rt, "Lift", {0, 0});
    auto* body = lift->GameObject().AddComponent<Body>();
    body->isKinematic = true;
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    rt.Step();
    EXPECT_EQ(lift->GetTransform().Position().y, 0);  // no gravity for kinematic bodies
    lift->GetTransform().SetPosition({0, 3});
    rt.Step();
    // The lift's centre is at 3 and its top at 3.5, so a ray from y = 10 travels 6.5: the collider
    // has followed the transform.
    EXPECT_FLOAT_EQ(physics.Raycast({0, 10}, {0, -1}, 20).distance, 6.5f);
    body->SetKinematic(false);
    // Setting the transform of a dynamic body moves the body there. Gravity acts in the same step,
    // so x stays at 5 while y ends just below 3.
    lift->GetTransform().SetPosition({5, 3});
    rt.Step();
    EXPECT_FLOAT_EQ(lift->GetTransform().Position().x, 5);
    EXPECT_LT(lift->GetTransform().Position().y, 3);
}

TEST(SpringJoint, HoldsABodyNearItsRestLengthWithinItsRange) {
    Runtime rt;
    SceneObject* weight = rt.ActiveScene().CreateObject("Weight");
    weight->GetTransform().SetPosition({0, -2});
    auto* body = weight->AddComponent<Body>();
    auto* spring = weight->AddComponent<SpringJoint>();
    spring->connectedAnchor = {0, 0};  // a point of the world
    spring->frequency = 2;
    // Critical damping: the weight settles without swinging, so the 240 steps (4 s) below are
    // enough to bring it to rest.
    spring->dampingRatio = 1;
    spring->maxDistance = 2.5f;
    rt.Step();
    ASSERT_TRUE(spring->Connected());
    // The test never sets distance; the joint takes it from where the weight hangs when it
    // connects, 2 below the anchor.
    EXPECT_FLOAT_EQ(spring->distance, 2);
    float longest = 0;
    for (int i = 0; i < 240; ++i) {
        rt.Step();
        // Sampled after each step, because the cap must hold during the motion and not just at its
        // end.
        longest = std::max(longest, spring->CurrentDistance());
    }
    // Gravity stretches it by g / (2πf)² ≈ 0.062; the range caps it.
    EXPECT_NEAR(spring->CurrentDistance(), 2 + 9.81f / (4 * 3.14159f * 3.14159f * 4), 0.01f);
    EXPECT_LE(longest, 2.5f + 0.01f);
    EXPECT_NEAR(body->Velocity().y, 0, 0.01f);

    spring->SetEnabled(false);
    EXPECT_FALSE(spring->Connected());
    // Ten steps of free fall add 9.81 / 3600 · (1 + 2 + … + 10) ≈ 0.15, taking the weight from
    // about -2.062 to -2.212. Nine would stop short of the -2.2 checked below.
    rt.Run(10);
    EXPECT_LT(weight->GetTransform().Position().y, -2.2f);  // falls free
}

}  // namespace
}  // namespace engine
