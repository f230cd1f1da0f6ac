/*
 * Checks the tweens, step sequences and colour flasher by stepping a bare runtime and reading what
 * their callbacks left behind. Tweens are tied to an owner object: cancelling or destroying the
 * owner reaches the tweens started on it. A sequence moves on only when its running step calls the
 * completion it was handed, which is why the sequence tests build their steps from tweens. Time
 * passes only in Run(), so a test can look at the state between two moments.
 */
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/rewards/SimpleTween.h"
#include "game/rewards/TweenSeq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace game;

namespace {

class SimpleTweenTest : public ::testing::Test {
protected:
    SimpleTweenTest() { owner = rt.ActiveScene().CreateObject("Owner"); }
    /// Steps `seconds` of game time (whole frames).
    void Run(float seconds) {
        // Rounds to the nearest frame, because the float division can land just below a whole
        // number and a plain cast would then lose a frame. With a step of 1/60 s, 0.25 s gives 15
        // frames.
        int frames = static_cast<int>(std::lround(seconds / engine::Clock::FixedStep));
        for (int i = 0; i < frames; ++i) rt.Step();
    }
    engine::Runtime rt;
    SceneObject* owner = nullptr;
};

TEST_F(SimpleTweenTest, DelayThenTimeThenOneCompletion) {
    // -1 lies outside the tween's range of 0 to 10, so a single early update would show.
    float value = -1;
    int completions = 0;
    SimpleTween::Value(*owner, 0, 10, 0.5f)
        .SetDelay(1)
        .SetOnUpdate([&](float v) { value = v; })
        .AddCompleteCallBack([&] { ++completions; });
    Run(1.0f);
    EXPECT_EQ(value, -1) << "nothing moves during the delay";
    Run(0.25f);
    EXPECT_NEAR(value, 5, 0.25f) << "linear by default: half way at half the time";
    EXPECT_EQ(completions, 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 10) << "the end value 1.5 s after the start";
    EXPECT_EQ(completions, 1);
    Run(1);
    EXPECT_EQ(completions, 1) << "a finished tween is free and calls nothing more";
}

TEST_F(SimpleTweenTest, EaseCurvesAreTheEnginesStandardCurves) {
    float value = 0;
    // EaseInQuad squares the progress: half way through, 0.5 × 0.5 = 0.25, where a linear tween
    // would give 0.5.
    SimpleTween::Value(*owner, 0, 1, 1).SetEase(EaseAnim::EaseInQuad).SetOnUpdate([&](float v) { value = v; });
    Run(0.5f);
    EXPECT_NEAR(value, 0.25f, 0.02f);
}

TEST_F(SimpleTweenTest, CancelWithAndWithoutCompletion) {
    int completions = 0;
    SimpleTween::Value(*owner, 0, 1, 1).AddCompleteCallBack([&] { ++completions; });
    SimpleTween::Value(*owner, 0, 1, 1).AddCompleteCallBack([&] { ++completions; });
    Run(0.1f);
    // true asks for the completion actions to run during the cancel itself, so the count is 2
    // without another step.
    SimpleTween::Cancel(*owner, true);
    EXPECT_EQ(completions, 2) << "both tweens of the owner complete";
    SimpleTween::Cancel(*owner, true);
    EXPECT_EQ(completions, 2) << "free tweens are left alone";

    SimpleTween::Value(*owner, 0, 1, 1).AddCompleteCallBack([&] { ++completions; });
    SimpleTween::Cancel(*owner, false);
    // Runs past the tween's 1 s length, so a completion that survived the cancel would have had
    // time to fire.
    Run(2);
    EXPECT_EQ(completions, 2) << "cancelled without completion: its action never runs";
}

TEST_F(SimpleTweenTest, CycledTweenRestartsAndMoveLeavesTheOwnerWhereItIsOnCancel) {
    int cycles = 0;
    // A cycled tween calls its completion at the end of every round: 1.5 s of 0.5 s rounds makes
    // 3.
    SimpleTween::Value(*owner, 0, 1, 0.5f).SetCycled().AddCompleteCallBack([&] { ++cycles; });
    Run(1.5f);
    EXPECT_EQ(cycles, 3);
    SimpleTween::Cancel(*owner, false);

    SimpleTween::Move(*owner, {0, 0, 0}, {4, 0, 0}, 1);
    Run(0.5f);
    float x = owner->GetTransform().Position().x;
    EXPECT_NEAR(x, 2, 0.1f);
    // Cancelling neither jumps to the end point 4 nor returns to 0; the owner stays near 2, half
    // way along.
    SimpleTween::Cancel(*owner, false);
    Run(0.5f);
    EXPECT_FLOAT_EQ(owner->GetTransform().Position().x, x);
}

TEST_F(SimpleTweenTest, TweensOfADestroyedOwnerEndSilently) {
    int calls = 0;
    SimpleTween::Value(*owner, 0, 1, 0.5f).SetOnUpdate([&](float) { ++calls; }).AddCompleteCallBack([&] { ++calls; });
    owner->Destroy();
    Run(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(SimpleTweenTest, StepSequenceRunsInOrderAndBreakStopsAfterTheRunningStep) {
    std::vector<std::string> log;
    auto step = [&](const char* name) {
        // name is captured by value, since the parameter is gone when the sequence runs the step
        // later; log and owner outlive the sequence and are captured by reference.
        return [&, name](TweenSeq::Completion done) {
            log.push_back(name);
            SimpleTween::Value(*owner, 0, 1, 0.2f).AddCompleteCallBack(done);
        };
    };
    TweenSeq seq;
    seq.Add(step("a"));
    seq.Add(step("b"));
    seq.Add(step("c"));
    seq.OnComplete([&] { log.push_back("done"); });
    seq.Start();
    // Three steps of 0.2 s need about 0.6 s, so 1 s covers the whole sequence and its completion.
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "done"}));
    EXPECT_TRUE(seq.IsComplete());

    log.clear();
    seq.Start();
    EXPECT_FALSE(seq.IsComplete());
    // Stops half way through step a, so Break() meets a step whose tween is still running.
    Run(0.1f);
    seq.Break();
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"})) << "broken midway: the running step ends, no other starts";
    EXPECT_FALSE(seq.IsComplete());
}

TEST_F(SimpleTweenTest, SequenceWaitingOnACancelledTweenStopsThere) {
    std::vector<std::string> log;
    TweenSeq seq;
    seq.Add([&](TweenSeq::Completion done) { SimpleTween::Value(*owner, 0, 1, 0.5f).AddCompleteCallBack(done); });
    seq.Add([&](TweenSeq::Completion done) {
        log.push_back("second");
        // A step may also complete at once, without a tween.
        done();
    });
    seq.OnComplete([&] { log.push_back("done"); });
    seq.Start();
    // Start() has already run the first step, so its tween exists and is cancelled here. Its done
    // is never called, and neither the second step nor the completion follows.
    SimpleTween::Cancel(*owner, false);
    Run(1);
    EXPECT_TRUE(log.empty());

    TweenSeq empty;
    bool completed = false;
    empty.OnComplete([&] { completed = true; });
    empty.Start();
    EXPECT_TRUE(completed) << "no steps: the completion runs at once";
}

}  // namespace

#include "engine/render/SpriteRenderer.h"
#include "game/rewards/ColorFlasher.h"

namespace {

TEST_F(SimpleTweenTest, AlphaFlasherPulsesAndCancelGivesTheColourBack) {
    auto* sprite = owner->AddComponent<engine::SpriteRenderer>();
    // An alpha of 0.8 instead of 1 shows that the flasher pulses from the sprite's own alpha and
    // restores that value.
    sprite->color = {1, 0.5f, 0, 0.8f};
    ColorFlasher flasher(*owner, 1);
    flasher.Add(*sprite);
    flasher.FlashingAlpha();
    Run(0.5f);
    EXPECT_NEAR(sprite->color.a, 0, 0.01f) << "out at half the period";
    EXPECT_FLOAT_EQ(sprite->color.g, 0.5f) << "only the alpha changes";
    Run(0.5f);
    EXPECT_NEAR(sprite->color.a, 0.8f, 0.01f) << "back at the end of the period, and cycling";
    // A quarter of the way into the second period the alpha is half way down from 0.8, at 0.4, so
    // Cancel() has a changed colour to put back.
    Run(0.25f);
    EXPECT_NEAR(sprite->color.a, 0.4f, 0.02f);
    flasher.Cancel();
    EXPECT_EQ(sprite->color, (Color{1, 0.5f, 0, 0.8f}));
    Run(0.25f);
    EXPECT_EQ(sprite->color, (Color{1, 0.5f, 0, 0.8f})) << "no tween drives it after Cancel";
}

}  // namespace
