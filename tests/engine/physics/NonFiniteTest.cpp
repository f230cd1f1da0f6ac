// Numbers that are not finite never reach Box2D (whose own checks abort the program): queries find nothing,
// transforms and velocities are refused, and each refusal is reported once.
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace engine {
namespace {

using test::AddBox;

// Ordered comparisons with NaN are false, so a check that rejects values above a limit lets it
// through. It therefore needs its own cases beside infinity.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(NonFinite, QueriesFindNothingAndWarnOnce) {
    Runtime rt;
    // Covers -1 to 1 on both axes, so a bad query has something it could wrongly find and the
    // finite ray at the end has something to hit.
    AddBox(rt, "Wall", {0, 0}, {2, 2});
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    std::vector<Collider*> boxes;
    std::vector<OverlapHit> circles;
    // The queries answer with a hit, a pointer or a filled list; wrapping each one in a bool lets
    // a single loop check them all.
    struct Case {
        const char* what;
        std::function<bool()> finds;
    } cases[] = {
        {"ray from NaN", [&] { return bool(physics.Raycast({NaN, 0}, {1, 0}, 5)); }},
        {"ray along NaN", [&] { return bool(physics.Raycast({-3, 0}, {NaN, NaN}, 5)); }},
        {"ray along infinity", [&] { return bool(physics.Raycast({-3, 0}, {Inf, 0}, 5)); }},
        {"ray of NaN length", [&] { return bool(physics.Raycast({-3, 0}, {1, 0}, NaN)); }},
        {"point at NaN", [&] { return physics.OverlapPoint({0, NaN}) != nullptr; }},
        {"circle at infinity", [&] { return physics.OverlapCircle({Inf, 0}, 1).collider != nullptr; }},
        {"circle of NaN radius", [&] {
             // No other case writes to this list, so anything in it would come from this query.
             physics.OverlapCircleAll({0, 0}, NaN, LayerMask::All, circles);
             return !circles.empty();
         }},
        {"box of NaN size", [&] { return physics.OverlapBox({0, 0}, {NaN, 1}, 0) != nullptr; }},
        {"box at NaN angle", [&] {
             physics.OverlapBoxAll({0, 0}, {1, 1}, NaN, LayerMask::All, boxes);
             return !boxes.empty();
         }},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_FALSE(c.finds()) << c.what;
    // Nine queries of different kinds were refused, and they share a single warning.
    EXPECT_EQ(log.Count("physics: refused"), 1u) << "one line, not one per query";
    EXPECT_TRUE(physics.Raycast({-3, 0}, {1, 0}, 5)) << "finite queries still work";
}

TEST(NonFinite, ATransformThatIsNotFiniteLeavesTheColliderWhereItWas) {
    Runtime rt;
    BoxCollider2D* box = AddBox(rt, "Lift", {0, 0}, {2, 2});
    auto& physics = PhysicsWorld::Of(rt.ActiveScene());
    LogCapture log;
    // Each bad position is stepped twice, so a report made on each step would push the count above
    // one.
    for (Vector3 bad : {Vector3(NaN, 0, 0), Vector3(0, Inf, 0)}) {
        box->GetTransform().SetPosition(bad);
        rt.Step();
        rt.Step();
    }
    // The position is still infinite at this point, so both parts are bad in this step, and still
    // no second line may appear.
    box->GetTransform().SetRotation(NaN);
    rt.Step();
    EXPECT_EQ(log.Count("is at a position or rotation that is not a finite number"), 1u);
    // The transform holds bad values, but the collider keeps its last finite place: 2×2 around the
    // origin.
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), box);

    // Both parts are made finite before the step. The box then spans x from 9 to 11 and holds
    // {10.5, 0.5}.
    box->GetTransform().SetRotation(0);
    box->GetTransform().SetPosition(Vector3(10, 0, 0));
    rt.Step();
    EXPECT_EQ(physics.OverlapPoint({10.5f, 0.5f}), box) << "a finite move afterwards is taken";
}

TEST(NonFinite, ABodyRefusesVelocitiesAndForcesThatAreNotFinite) {
    Runtime rt;
    BoxCollider2D* box = AddBox(rt, "Crate", {0, 10});
    auto* body = box->GameObject().AddComponent<Body>();
    // Without gravity, only the calls below could change the velocity.
    body->gravityScale = 0;
    rt.Step();
    body->SetVelocity({1, 0});
    LogCapture log;
    // A refusal must keep the velocity set before, {1, 0}, and not reset it to zero.
    body->SetVelocity({NaN, 0});
    body->AddForce({Inf, 0});
    body->AddForce({0, NaN}, ForceMode::Impulse);
    body->AddTorque(NaN);
    body->SetAngularVelocity(Inf);
    // 30 steps at 1 unit per second move the crate 0.5 along x. A NaN that got into the body would
    // fail the comparisons below, since NaN is near nothing.
    rt.Run(30);
    EXPECT_EQ(log.Count("physics: refused a"), 1u);
    EXPECT_EQ(body->Velocity(), Vector2(1, 0));
    EXPECT_NEAR(box->GetTransform().Position().x, 0.5f, 1e-3f);
    EXPECT_EQ(box->GetTransform().Rotation(), 0);
}

}  // namespace
}  // namespace engine
