/*
 * Drives SimplePathedMoving along short paths at 60 frames per second and checks where it is,
 * where it pauses and how its speed is eased. AddMover places a mover at a world position with
 * waypoints relative to it, and Seconds or single steps advance the scene. Stops turns the motion
 * into a list of resting points, so that the order of a path can be compared without depending on
 * exact frame numbers.
 */
#include "game/player/SimplePathedMoving.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game {
namespace {

class PathTest : public ::testing::Test {
protected:
    SimplePathedMoving* AddMover(std::vector<Vector3> local, float speed, float wait, bool cyclic = false,
                                 float ease = 0, Vector3 at = Vector3(10, 5, 0)) {
        auto* o = rt.ActiveScene().CreateObject("Mover");
        o->GetTransform().SetPosition(at);
        auto* m = o->AddComponent<SimplePathedMoving>();
        m->localWaypoints = std::move(local);
        m->speed = speed;
        m->waitTime = wait;
        m->cyclic = cyclic;
        m->easeAmount = ease;
        return m;
    }
    Vector3 At(const SimplePathedMoving* m) const { return m->GetTransform().Position(); }
    // Rounds to the nearest frame; a plain cast would lose a frame whenever the product came out
    // just below a whole number.
    void Seconds(float s) { rt.Run(static_cast<int>(std::lround(s * 60))); }

    engine::Runtime rt;
};

void ExpectNearPoint(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(PathTest, TwoWaypointsShuttleWithAWaitAtEachEnd) {
    // With a second of wait at each end a full round trip takes 4 seconds, and every sample falls
    // in the middle of a leg or of a wait.
    auto* m = AddMover({{0, 0, 0}, {2, 0, 0}}, 2, 1);  // one second per leg
    // Each arrival and each end of a wait may fall a frame late, so moving samples drift a little;
    // waiting ones are exact.
    const float moving = 0.15f, waiting = 1e-5f;
    struct Sample {
        float time;
        Vector3 position;
        float tolerance;
        const char* what;
    } samples[] = {
        {0.5f, {11, 5, 0}, moving, "half way out"},  {1.5f, {12, 5, 0}, waiting, "waiting at B"},
        {2.5f, {11, 5, 0}, moving, "half way back"}, {3.5f, {10, 5, 0}, waiting, "waiting at A"},
        {4.5f, {11, 5, 0}, moving, "out again"},     {5.5f, {12, 5, 0}, waiting, "at B again"},
    };
    float now = 0;
    for (const Sample& s : samples) {
        // Seconds takes a duration, so the time already run is subtracted from the sample's
        // absolute time.
        Seconds(s.time - now);
        now = s.time;
        ExpectNearPoint(At(m), s.position, s.tolerance, s.what);
    }
}

// The waypoints where the mover stood still, in order.
std::vector<Vector3> Stops(engine::Runtime& rt, const SimplePathedMoving* m, int count) {
    std::vector<Vector3> stops;
    Vector3 previous = m->GetTransform().Position();
    // The limit of 3600 frames ends the search for a mover that never rests; the list is then too
    // short and the caller's comparison fails.
    for (int frame = 0; frame < 60 * 60 && static_cast<int>(stops.size()) < count; ++frame) {
        rt.Step();
        Vector3 now = m->GetTransform().Position();
        // Two equal positions in a row count as a rest, so the wait must last more than a frame.
        // Comparing with the last stop keeps a long wait from being listed again in each frame.
        if (now == previous && (stops.empty() || !(stops.back() == now))) stops.push_back(now);
        previous = now;
    }
    return stops;
}

TEST_F(PathTest, CyclicPathsLoopAndOthersRunBackwards) {
    const Vector3 A{10, 5, 0}, B{11, 5, 0}, C{11, 6, 0};
    struct Case {
        bool cyclic;
        std::vector<Vector3> stops;
    } cases[] = {
        {true, {B, C, A, B, C, A, B}},
        {false, {B, C, B, A, B, C, B}},
    };
    for (const Case& c : cases) {
        // Each case gets its own runtime, so it starts at A with no mover left from the case
        // before.
        engine::Runtime fresh;
        auto* o = fresh.ActiveScene().CreateObject("Mover");
        o->GetTransform().SetPosition(A);
        auto* m = o->AddComponent<SimplePathedMoving>();
        m->localWaypoints = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        m->speed = 5;
        m->waitTime = 0.2f;
        m->cyclic = c.cyclic;
        EXPECT_EQ(Stops(fresh, m, 7), c.stops) << (c.cyclic ? "cyclic" : "back and forth");
    }
}

TEST_F(PathTest, EaseCurve) {
    struct Case {
        // The expected values follow x^n / (x^n + (1-x)^n) with n = amount + 1. Amount 0 gives a
        // straight line; amount 2 at 0.25 gives 0.25³ / (0.25³ + 0.75³), about 0.036.
        float amount, x, expected;
    } cases[] = {
        {0, 0, 0}, {0, 0.25f, 0.25f}, {0, 1, 1},
        {2, 0, 0}, {2, 0.5f, 0.5f},   {2, 0.25f, 0.015625f / (0.015625f + 0.421875f)}, {2, 1, 1},
        // Exponents so large that both powers underflow: still a curve from 0 to 1, never 0/0.
        {255, 0.3f, 0}, {255, 0.5f, 0.5f}, {255, 0.7f, 1}, {255, 0.999f, 1}, {3e38f, 0.49f, 0}, {3e38f, 0.51f, 1},
    };
    // This component belongs to no object, so Ease may depend on nothing but its argument and
    // easeAmount.
    SimplePathedMoving m;
    for (const Case& c : cases) {
        m.easeAmount = c.amount;
        EXPECT_NEAR(m.Ease(c.x), c.expected, 1e-6f) << "ease " << c.amount << " at " << c.x;
    }
}

TEST_F(PathTest, LinearMotionIsEvenAndEasedMotionStartsGently) {
    auto* linear = AddMover({{0, 0, 0}, {6, 0, 0}}, 6, 0, false, 0, Vector3(0, 0, 0));
    auto* eased = AddMover({{0, 0, 0}, {6, 0, 0}}, 6, 0, false, 2, Vector3(0, 10, 0));
    std::vector<float> linearSteps, easedSteps;
    // The leg lasts 60 frames. Stopping at 59 keeps the arrival, and with no wait the turn back,
    // out of the measured steps.
    for (int i = 0; i < 59; ++i) {
        float l = At(linear).x, e = At(eased).x;
        rt.Step();
        linearSteps.push_back(At(linear).x - l);
        easedSteps.push_back(At(eased).x - e);
    }
    for (float step : linearSteps) EXPECT_NEAR(step, 0.1f, 1e-4f);
    // The first eased step is about 0.00003 units and the middle one about 0.3, so the one percent
    // limit leaves plenty of room.
    EXPECT_LT(easedSteps.front(), 0.01f * easedSteps[29]);
    EXPECT_LT(easedSteps.back(), 0.01f * easedSteps[29]);
    EXPECT_GT(easedSteps[29], 0.2f);  // faster than linear in the middle
}

TEST_F(PathTest, ASingleWaypointIsReachedInTheFirstFrame) {
    auto* m = AddMover({{3, 1, 0}}, 2, 0.5f);
    rt.Step();
    // At speed 2 the distance of about 3.2 units would take over a second and a half, so the mover
    // is placed there, not moved along a leg.
    EXPECT_EQ(At(m), Vector3(13, 6, 0));
    Seconds(3);
    EXPECT_EQ(At(m), Vector3(13, 6, 0));
}

TEST_F(PathTest, NoWaypointsStaysPut) {
    // Created before the mover so that the message logged for the empty path is captured.
    engine::LogCapture log;
    auto* m = AddMover({}, 2, 0.5f);
    Seconds(1);
    EXPECT_EQ(At(m), Vector3(10, 5, 0));
    EXPECT_TRUE(log.Contains("has no waypoints"));
}

}  // namespace
}  // namespace game
