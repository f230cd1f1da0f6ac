// Coyote time, the jump buffer and the fall-speed cap at the edges of their windows, frame by frame.
#include "engine/anim/Animator.h"
#include "game/player/Player.h"
#include "tests/game/player/MoverScene.h"

#include <algorithm>

namespace game::test {
namespace {

using engine::Key;

constexpr float kJumpDt = engine::Clock::FixedStep;

class ForgivingJumpTest : public MoverScene {
protected:
    /// Ground up to x = 0 with a deep floor far below; the character walks right off the edge and
    /// the step returns in the first frame whose move leaves it without ground.
    Player* WalkOffLedge(float coyoteTime) {
        Box({-10, -0.5f}, {20, 1});
        Box({0, -40.5f}, {100, 1});
        auto* p = MakePlayer({-3, 0});
        p->coyoteTime = coyoteTime;
        Step(2);
        keys.BeginFrame();
        keys.SetKey(Key::D, true);
        rt.Step();
        for (int i = 0; i < 300 && p->controller->collisions.below; ++i) Step();
        EXPECT_FALSE(p->controller->collisions.below);
        return p;
    }

    /// Ground at y = 0 and a character dropped from 2 units above it.
    Player* Drop(float jumpBufferTime) {
        Box({0, -0.5f}, {100, 1});
        auto* p = MakePlayer({0, 2});
        p->jumpBufferTime = jumpBufferTime;
        return p;
    }

    /// Steps until the character lands; returns the number of frames it took.
    int StepUntilLanded(const Player& p) {
        int frames = 0;
        for (; frames < 300 && !p.controller->collisions.below; ++frames) Step();
        return frames;
    }
};

/// The frame in which the dropped character's move first reports ground.
int LandingFrameOfDrop() {
    struct Probe : ForgivingJumpTest {
        void TestBody() override {}
        int Run() { return StepUntilLanded(*Drop(0)); }
    } probe;
    return probe.Run();
}

struct CoyoteCase {
    float coyoteTime;
    int framesOff;  // frames with no ground under the feet before the press
    bool jumps;
};

class CoyoteTimeTest : public ForgivingJumpTest, public ::testing::WithParamInterface<CoyoteCase> {};

TEST_P(CoyoteTimeTest, AJumpJustAfterWalkingOffALedgeStillTakesOff) {
    const auto& c = GetParam();
    auto* p = WalkOffLedge(c.coyoteTime);
    Step(c.framesOff - 1);
    float falling = p->velocity.y + p->gravity * kJumpDt;
    Press(Key::Space);
    EXPECT_NEAR(p->velocity.y, c.jumps ? p->maxJumpVelocity + p->gravity * kJumpDt : falling, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Frames, CoyoteTimeTest,
                         ::testing::Values(CoyoteCase{0, 1, false},    // as before: no ground, no jump
                                           CoyoteCase{0.1f, 1, true},  //
                                           CoyoteCase{0.1f, 6, true},  // 6 frames = 0.1 s
                                           CoyoteCase{0.1f, 7, false}));

TEST_F(ForgivingJumpTest, AGroundJumpLeavesNoCoyoteJumpBehind) {
    Box({0, -0.5f}, {100, 1});
    auto* p = MakePlayer({0, 0});
    p->coyoteTime = 0.1f;
    Step(2);
    Press(Key::Space);
    Release(Key::Space);
    Step(2);
    float rising = p->velocity.y + p->gravity * kJumpDt;
    Press(Key::Space);
    EXPECT_NEAR(p->velocity.y, rising, 1e-4f);
}

struct BufferCase {
    float jumpBufferTime;
    int framesEarly;  // 1: pressed in the landing frame, one frame before a press would jump by itself
    bool jumps;
};

class JumpBufferTest : public ForgivingJumpTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(JumpBufferTest, APressJustBeforeLandingJumpsOnLanding) {
    const auto& c = GetParam();
    const int landing = LandingFrameOfDrop();
    ASSERT_GT(landing, 10);
    auto* p = Drop(c.jumpBufferTime);
    // Frames are counted from 1; the press falls in frame landing + 1 - framesEarly.
    Step(landing - c.framesEarly);
    Press(Key::Space);
    Step(c.framesEarly - 1);
    ASSERT_TRUE(p->controller->collisions.below);
    Step();
    if (c.jumps) EXPECT_NEAR(p->velocity.y, p->maxJumpVelocity + p->gravity * kJumpDt, 1e-4f);
    else EXPECT_LE(p->velocity.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, JumpBufferTest,
                         ::testing::Values(BufferCase{0, 1, false},    // as before: the early press is lost
                                           BufferCase{0.1f, 1, true},  //
                                           BufferCase{0.1f, 6, true},  // 6 frames = 0.1 s
                                           BufferCase{0.1f, 7, false}));

TEST_F(ForgivingJumpTest, AKeptPressLetGoBeforeLandingJumpsShort) {
    const int landing = LandingFrameOfDrop();
    auto* p = Drop(0.1f);
    Step(landing - 4);
    Press(Key::Space);
    Release(Key::Space);
    Step(3);
    ASSERT_GT(p->velocity.y, 0);
    EXPECT_LE(p->velocity.y, p->minJumpVelocity);
}

TEST_F(ForgivingJumpTest, MaxFallSpeedCapsTheFall) {
    Box({0, -100.5f}, {100, 1});
    auto* capped = MakePlayer({0, 0});
    capped->maxFallSpeed = 20;
    auto* free = MakePlayer({5, 0});
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        fastest = std::min(fastest, capped->velocity.y);
    }
    EXPECT_FLOAT_EQ(fastest, -20);
    EXPECT_LT(free->velocity.y, -30);  // 0 leaves the fall uncapped
}

}  // namespace
}  // namespace game::test
