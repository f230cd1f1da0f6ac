/*
 * Checks single tweens at 60 frames per second: the value partway, the value at the end, and how
 * often the completion runs. Each test starts one or more tweens on the fixture's object or on a
 * plain value, steps the runtime, and reads the transform, the captured value or the number of
 * active tweens. Loop behaviour is a table of cases run through one parameterised test. Later
 * tests cover the ways a tween ends early: killed, completed by hand, or left behind by a
 * destroyed object or a replaced scene.
 */
#include "TweenTestUtil.h"

#include "engine/tween/TweenSystem.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveReachesItsTargetAtTheEndOfItsDuration) {
    T().SetPosition({0, 0, 1});
    int completed = 0;
    Tween::Move(T(), {4, 2, 1}, 0.5f).OnComplete([&] { ++completed; });
    Frames(15);
    // 15 frames are half of 0.5 s, and without an ease set the move is linear, so it is halfway to
    // (4, 2).
    EXPECT_NEAR(T().Position().x, 2, 1e-3f);
    EXPECT_NEAR(T().Position().y, 1, 1e-3f);
    EXPECT_EQ(completed, 0);
    Frames(15);
    EXPECT_EQ(T().Position(), (Vector3{4, 2, 1}));
    EXPECT_EQ(completed, 1);
    // Runs on past the end to show that the completion does not fire again.
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(*object), 0);
}

TEST_F(TweenTest, EaseShapesTheWay) {
    Tween::MoveY(T(), 1, 1).SetEase(Ease::OutQuad);
    Frames(30);
    // OutQuad at half time gives 1 - (1 - 0.5)² = 0.75, where a linear move would give 0.5.
    EXPECT_NEAR(T().Position().y, 0.75f, 1e-3f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    int completed = 0;
    float seen = -1;
    Tween::Value(*object, 0, 1, 0.5f, [&](float v) { seen = v; }).SetDelay(1).OnComplete([&] { ++completed; });
    Frames(60);
    // Holds whether the setter has not run yet, leaving -1, or has been given the start value 0.
    EXPECT_LT(seen, 0.01f);
    Frames(29);
    EXPECT_LT(seen, 1);
    EXPECT_EQ(completed, 0);
    rt.Step();  // 1.5 s after it was made
    EXPECT_FLOAT_EQ(seen, 1);
    EXPECT_EQ(completed, 1);

    // A move waits on its delay before it reads where the object is.
    Tween::MoveX(T(), 10, 0.5f).SetDelay(0.5f);
    Frames(10);
    // The object is moved during the delay. 15 frames after the delay ends, the move is halfway
    // from 5 to 10, which is 7.5; a start read at creation would give 5. One frame is worth about
    // 0.17, which the tolerance allows for.
    T().SetPosition({5, 0, 0});
    Frames(35);
    EXPECT_NEAR(T().Position().x, 7.5f, 0.2f);
}

// One row of the loop table: the settings of a 0 to 1 tween with passes of 0.5 s, and the value
// expected after the given number of frames. The name becomes the suffix of the test's name.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;
    float expected;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAfterFrames) {
    const LoopCase& c = GetParam();
    float seen = -1;
    Tween::Value(*object, 0, 1, 0.5f, [&](float v) { seen = v; }).SetLoops(c.loops, c.type);
    Frames(c.frames);
    EXPECT_NEAR(seen, c.expected, 1e-3f);
}

// A pass is 30 frames. Yoyo at frame 42 is 12 frames into the way back, 1 - 12/30 = 0.6.
// Incremental at 75 has two full passes behind it and half of the third, 2 + 0.5 = 2.5. The
// endless case at 615 has done 20 passes, an even number, and is halfway up again. Rows with 200
// frames run well past their last loop and check the resting value.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondPassHalfway", 3, LoopType::Restart, 45, 0.5f},
                      LoopCase{"RestartEndsAtTheEnd", 3, LoopType::Restart, 200, 1},
                      LoopCase{"YoyoOnTheWayBack", 2, LoopType::Yoyo, 42, 0.6f},
                      LoopCase{"YoyoEvenCountEndsAtTheStart", 2, LoopType::Yoyo, 200, 0},
                      LoopCase{"YoyoOddCountEndsAtTheEnd", 3, LoopType::Yoyo, 200, 1},
                      LoopCase{"IncrementalAddsTheChange", 3, LoopType::Incremental, 75, 2.5f},
                      LoopCase{"EndlessYoyoKeepsGoing", -1, LoopType::Yoyo, 615, 0.5f}),
    [](const ::testing::TestParamInfo<LoopCase>& c) { return std::string(c.param.name); });

TEST_F(TweenTest, LoopedTweenCompletesOnceAfterItsLastLoop) {
    int completed = 0;
    Tween::Scale(T(), 2, 0.25f).SetLoops(4, LoopType::Restart).OnComplete([&] { ++completed; });
    // Four loops of 15 frames end at frame 60, so this stops one frame short.
    Frames(59);
    EXPECT_EQ(completed, 0);
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(T().LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, EndlessTweenRunsUntilKilled) {
    TweenHandle h = Tween::LocalRotate(T(), 360, 1).SetLoops(-1);
    Frames(600);
    EXPECT_TRUE(h.IsActive());
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    // Read after the kill, so the later comparison shows that nothing turns the object any more.
    float at = T().LocalRotation();
    Frames(10);
    EXPECT_FLOAT_EQ(T().LocalRotation(), at);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroUnscaledOnesDoNot) {
    auto* other = rt.ActiveScene().CreateObject("Menu");
    Tween::MoveX(T(), 1, 1);
    Tween::MoveX(other->GetTransform(), 1, 1).SetUnscaledTime();
    // Game time stands still while the steps go on, so the unscaled tween covers half of its
    // second in 30 frames.
    rt.clock.timeScale = 0;
    Frames(30);
    EXPECT_FLOAT_EQ(T().Position().x, 0);
    EXPECT_NEAR(other->GetTransform().Position().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectDiesQuietly) {
    int completed = 0;
    Tween::Move(T(), {1, 1, 0}, 1).OnComplete([&] { ++completed; });
    // This one would run forever, so the count below reaches 0 only if destroying the object
    // removes it.
    Tween::ShakeRotation(T(), 1, 90).SetLoops(-1);
    Frames(5);
    object->Destroy();
    Frames(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(rt.ActiveScene().GetSystem<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweenTest, KillOfATargetEndsEveryTweenOnIt) {
    auto* other = rt.ActiveScene().CreateObject("Other");
    int completed = 0;
    Tween::MoveX(T(), 5, 1).OnComplete([&] { ++completed; });
    Tween::Scale(T(), 3, 1).OnComplete([&] { ++completed; });
    Tween::MoveX(other->GetTransform(), 5, 1);
    Frames(30);
    // Both tweens on this object are counted; the one on the other object is not, and it goes on
    // to its target.
    EXPECT_EQ(Tween::Kill(*object), 2);
    EXPECT_EQ(completed, 0);
    Frames(60);
    // The value reached at half time stays: a kill neither jumps to the end nor goes back.
    EXPECT_NEAR(T().Position().x, 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(other->GetTransform().Position().x, 5);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCompletion) {
    int completed = 0;
    Tween::MoveX(T(), 5, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    TweenHandle scale = Tween::Scale(T(), 3, 1).SetDelay(2);
    Frames(10);
    // The scale is still waiting on its delay, yet it is counted and brought to its end as well.
    EXPECT_EQ(Tween::Complete(*object), 2);
    EXPECT_FLOAT_EQ(T().Position().x, 0);  // two yoyo loops end where they began
    EXPECT_EQ(T().LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(scale.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    T().SetPosition({2, 3, 0});
    Tween::Move(T(), {1, -1, 0}, 0.5f).SetRelative();
    Frames(40);
    EXPECT_EQ(T().Position(), (Vector3{3, 2, 0}));
}

TEST_F(TweenTest, FadeChangesOnlyTheAlphaOfAColourThroughItsAccessors) {
    Color colour{0.2f, 0.4f, 0.6f, 1};
    Tween::Fade(*object, [&] { return colour; }, [&](Color c) { colour = c; }, 0, 0.5f);
    Frames(15);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    // The fade must read the colour again as it runs. Had it kept the colour from its start, the
    // next step would put red back to 0.2.
    colour.r = 1;  // someone tints it meanwhile
    Frames(15);
    EXPECT_EQ(colour, (Color{1, 0.4f, 0.6f, 0}));

    // Starts from the colour left by the fade, so red goes from 1 to 0 and alpha from 0 to 1, and
    // both are 0.5 halfway.
    Tween::FadeColor(*object, [&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 0, 1}, 0.5f);
    Frames(15);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    Tween::MoveX(T(), 1, 0.25f).OnComplete([this] { Tween::MoveX(T(), 0, 0.25f); });
    Frames(15);
    EXPECT_FLOAT_EQ(T().Position().x, 1);
    Frames(15);  // the second one starts on the frame after the first ended
    EXPECT_FLOAT_EQ(T().Position().x, 0);
}

TEST_F(TweenTest, HandleOutlivesItsScene) {
    TweenHandle h = Tween::MoveX(T(), 1, 10);
    // Replaces the scene the tween lives in, so the handle is left pointing at a tween that is
    // gone.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": []})"), "test", "Next")));
    EXPECT_FALSE(h.IsActive());
    // Calls on a dead handle must do nothing, and SetEase must still return something that Kill
    // can be called on.
    h.SetEase(Ease::InQuad).Kill();
}

}  // namespace
