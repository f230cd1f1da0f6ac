/*
 * Runs coroutine sequences inside a whole Runtime and checks in which frame each wait ends, how a
 * nested sequence hands control back to its parent, and what stops a sequence. The components
 * Waiter and Nester supply the coroutines and leave their progress in public fields. A test starts
 * a sequence, steps the runtime frame by frame where time has to pass, and then compares those
 * fields, or the scheduler's count of running sequences, with what it expects.
 */
#include "Recorder.h"

#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Waiter : public Component {
public:
    std::vector<long> resumedAt;  // frame numbers
    int finished = 0;

    Sequence WaitThen(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) {
            co_await Wait(seconds);
            resumedAt.push_back(Time().frameCount);
        }
        ++finished;
    }
    Sequence Inner() {
        co_await Wait(0.5f);
        // The minus sign marks entries made by the nested sequence, so a test can tell them from
        // the parent's in the same list.
        resumedAt.push_back(-Time().frameCount);
    }
    Sequence Outer() {
        co_await Inner();
        // Even a wait of zero gives up the rest of this frame, so the parent's entry lands one
        // frame after the child's.
        co_await Wait(0);
        resumedAt.push_back(Time().frameCount);
        ++finished;
    }
    Sequence StopsItself() {
        co_await Wait(0);
        // The call returns into this still running body, so the coroutine frame has to last until
        // the next co_await. From there it must not be resumed, which the test sees by finished
        // staying 0.
        StopAllSequences();
        co_await Wait(0);
        ++finished;  // never reached
    }
    Sequence Realtime(float seconds) {
        co_await WaitRealtime(seconds);
        ++finished;
    }
};

// Nesting: each step appends "<what>@<frame>" to `trace`.
class Nester : public Component {
public:
    std::vector<std::string> trace;
    int alive = 0;  // frames of Guarded not yet destroyed

    void Note(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time().frameCount)); }
    Sequence Instant(std::string name) {
        Note(name);
        // With no co_await in the body, this co_return is what makes the function a coroutine.
        co_return;
    }
    // The name is taken by value because it is used again after the wait. A coroutine keeps its
    // parameters in its frame, while a reference to the caller's temporary could dangle by then.
    Sequence Waits(std::string name, float seconds) {
        Note(name + " starts");
        co_await Wait(seconds);
        Note(name + " ends");
    }
    Sequence Middle() {
        Note("middle starts");
        co_await Waits("inner", 0.5f);
        Note("middle after inner");
        co_await Instant("instant");
        co_await Wait(0);
        Note("middle ends");
    }
    Sequence Top() {
        co_await Instant("first");
        Note("top after first");
        co_await Middle();
        Note("top ends");
    }
    Sequence ManyInstant(int count) {
        for (int i = 0; i < count; ++i) co_await Counts();
        Note("many done");
    }
    int counted = 0;
    Sequence Counts() {
        ++counted;
        co_return;
    }
    // Lives as a local inside a coroutine frame, so its destructor runs both when the body ends
    // and when a suspended frame is destroyed. The counter therefore gives the number of frames
    // that exist.
    struct Alive {
        int& n;
        explicit Alive(int& n_) : n(n_) { ++n; }
        ~Alive() { --n; }
    };
    // Guarded(5) awaits depths 4, 3, 2, 1 and 0, which makes six frames. The innermost one waits
    // on time and the other five wait on their child.
    Sequence Guarded(int depth) {
        Alive guard(alive);
        if (depth > 0) co_await Guarded(depth - 1);
        else co_await Wait(10);
    }
};

class SequenceTest : public ::testing::Test {
protected:
    Waiter* Make() {
        auto* o = rt.ActiveScene().CreateObject("W");
        return o->AddComponent<Waiter>();
    }
    Runtime rt;
};

struct WaitCase {
    float seconds;
    long expectedFrame;  // the frame the sequence resumes in, counted from the frame it started in (0)
};

class WaitTiming : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTiming, ResumesAtTheFirstFrameWhoseGameTimeReachedTheWait) {
    auto* w = Make();
    rt.Step();  // frame 1: the sequence starts here
    long start = rt.clock.frameCount;
    w->StartSequence(w->WaitThen(GetParam().seconds));
    // The longest case needs 120 frames. The cap of 200 turns a sequence that never resumes into a
    // failed assertion below instead of an endless loop.
    for (int i = 0; i < 200 && w->finished == 0; ++i) rt.Step();
    ASSERT_EQ(w->resumedAt.size(), 1u);
    EXPECT_EQ(w->resumedAt[0] - start, GetParam().expectedFrame);
}

// At 60 frames a second the expected frame is seconds times 60, so 0.5 gives 30. Zero still costs
// one frame, and a wait of exactly one frame must not slip into a second one through rounding.
INSTANTIATE_TEST_SUITE_P(Waits, WaitTiming,
                         ::testing::Values(WaitCase{0, 1}, WaitCase{1.0f / 60, 1}, WaitCase{0.5f, 30},
                                           WaitCase{1, 60}, WaitCase{2, 120}));

TEST_F(SequenceTest, RunsSynchronouslyToItsFirstWait) {
    auto* w = Make();
    // With times at 0 the loop never awaits, so the whole body has to finish inside StartSequence,
    // before any step.
    w->StartSequence(w->WaitThen(0, 0));
    EXPECT_EQ(w->finished, 1);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesEveryTimedWait) {
    auto* w = Make();
    w->StartSequence(w->WaitThen(0.5f));
    rt.clock.timeScale = 0;
    // At normal scale these 120 frames would be two seconds, four times the wait.
    for (int i = 0; i < 120; ++i) rt.Step();
    EXPECT_EQ(w->finished, 0);
    rt.clock.timeScale = 1;
    for (int i = 0; i < 31; ++i) rt.Step();
    EXPECT_EQ(w->finished, 1);
}

TEST_F(SequenceTest, RealtimeWaitsRunOnWhilePaused) {
    auto* w = Make();
    rt.clock.timeScale = 0;
    w->StartSequence(w->Realtime(0.5f));
    // Half a second is 30 frames, and these have to count although game time stands still.
    for (int i = 0; i < 31; ++i) rt.Step();
    EXPECT_EQ(w->finished, 1);
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequences) {
    auto* w = Make();
    w->StartSequence(w->WaitThen(0.1f, 100));
    rt.Run(10);
    size_t before = w->resumedAt.size();
    w->GameObject().SetActive(false);
    // Switching the object on again must not revive what switching it off stopped. The 60 frames
    // that follow would have room for about ten more waits of 0.1 seconds.
    w->GameObject().SetActive(true);
    rt.Run(60);
    EXPECT_EQ(w->resumedAt.size(), before);
    EXPECT_EQ(rt.scheduler.RunningCount(), 0u);
}

TEST_F(SequenceTest, DisablingTheComponentAloneKeepsThemRunning) {
    auto* w = Make();
    w->StartSequence(w->WaitThen(0.1f));
    w->SetEnabled(false);
    rt.Run(10);
    EXPECT_EQ(w->finished, 1);
}

TEST_F(SequenceTest, DestroyingTheObjectStopsThem) {
    auto* w = Make();
    w->StartSequence(w->WaitThen(0.5f));
    w->GameObject().Destroy();
    // Runs well past the 30 frames the wait would have taken. Afterwards only the scheduler is
    // asked, since the component went with its object.
    rt.Run(60);
    EXPECT_EQ(rt.scheduler.RunningCount(), 0u);
}

TEST_F(SequenceTest, InactiveObjectsCannotStartSequences) {
    auto* w = Make();
    w->GameObject().SetActive(false);
    // An id of 0 says that nothing was started.
    EXPECT_EQ(w->StartSequence(w->WaitThen(0)), 0u);
    rt.Run(3);
    EXPECT_EQ(w->finished, 0);
}

TEST_F(SequenceTest, NestedSequenceRunsInsideItsParent) {
    auto* w = Make();
    rt.Step();
    long start = rt.clock.frameCount;
    w->StartSequence(w->Outer());
    rt.Run(40);
    ASSERT_EQ(w->resumedAt.size(), 2u);
    EXPECT_EQ(-w->resumedAt[0] - start, 30);
    // Inner ends 30 frames after the start and Outer goes on in that same step, so only its own
    // Wait(0) adds the 31st.
    EXPECT_EQ(w->resumedAt[1] - start, 31);
    EXPECT_EQ(w->finished, 1);
}

TEST_F(SequenceTest, NestedChainsGoOnInTheStepTheirChildEnds) {
    auto* o = rt.ActiveScene().CreateObject("N");
    auto* n = o->AddComponent<Nester>();
    rt.Step();
    const std::string s = std::to_string(rt.clock.frameCount);
    // If the start is frame 1, the inner wait ends in frame 31 and everything up to the next wait
    // carries that number. Middle's Wait(0) then moves the last two entries to frame 32.
    const std::string later = std::to_string(rt.clock.frameCount + 30);
    const std::string last = std::to_string(rt.clock.frameCount + 31);
    n->StartSequence(n->Top());
    rt.Run(40);
    EXPECT_EQ(n->trace, (std::vector<std::string>{"first@" + s, "top after first@" + s, "middle starts@" + s,
                                                  "inner starts@" + s, "inner ends@" + later,
                                                  "middle after inner@" + later, "instant@" + later,
                                                  "middle ends@" + last, "top ends@" + last}));
    EXPECT_EQ(rt.scheduler.RunningCount(), 0u);
}

TEST_F(SequenceTest, AwaitingManyChildrenThatNeverWaitKeepsTheStackFlat) {
    auto* n = rt.ActiveScene().CreateObject("N")->AddComponent<Nester>();
    // If each child resumed its parent through a nested native call, 200000 rounds would pile up
    // and overflow an ordinary stack.
    n->StartSequence(n->ManyInstant(200000));
    EXPECT_EQ(n->counted, 200000);
    ASSERT_EQ(n->trace.size(), 1u);
    EXPECT_EQ(n->trace[0].rfind("many done", 0), 0u) << "finished in the step it started";
}

TEST_F(SequenceTest, StoppingAChainWaitingDeepInsideDestroysEveryFrame) {
    auto* n = rt.ActiveScene().CreateObject("N")->AddComponent<Nester>();
    n->StartSequence(n->Guarded(5));
    rt.Run(3);
    EXPECT_EQ(n->alive, 6);
    n->StopAllSequences();
    // The step lies between the stop and the count, so the frames may be freed either in the call
    // itself or in the next step.
    rt.Step();
    EXPECT_EQ(n->alive, 0);
    EXPECT_EQ(rt.scheduler.RunningCount(), 0u);
}

TEST_F(SequenceTest, StopOneOrAll) {
    auto* w = Make();
    SequenceId a = w->StartSequence(w->WaitThen(0.1f));
    w->StartSequence(w->WaitThen(0.1f));
    // Two equal sequences run and one is stopped by its id, so a count of exactly 1 shows that the
    // other was left alone.
    w->StopSequence(a);
    rt.Run(10);
    EXPECT_EQ(w->finished, 1);
    w->StartSequence(w->WaitThen(0.1f));
    w->StartSequence(w->WaitThen(0.1f));
    w->StopAllSequences();
    rt.Run(10);
    EXPECT_EQ(w->finished, 1);
}

TEST_F(SequenceTest, ASequenceMayStopItself) {
    auto* w = Make();
    w->StartSequence(w->StopsItself());
    rt.Run(5);
    EXPECT_EQ(w->finished, 0);
    EXPECT_EQ(rt.scheduler.RunningCount(), 0u);
}

TEST_F(SequenceTest, TimedCallsByMethodName) {
    enginetest::Journal().clear();
    auto* o = rt.ActiveScene().CreateObject("R");
    auto* r = o->AddComponent<enginetest::Recorder>();
    r->recordFrames = false;
    rt.Step();
    // Drops whatever the object's first frame put into the journal, so that what follows holds
    // timed calls alone.
    enginetest::Journal().clear();
    r->Invoke("Ping", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    // Half a second is 30 frames, so 29 must stay silent and the two after them must bring exactly
    // one call.
    rt.Run(29);
    EXPECT_TRUE(enginetest::Journal().empty());
    rt.Run(2);
    EXPECT_EQ(enginetest::Journal(), (std::vector<std::string>{"Ping R"}));
    EXPECT_FALSE(r->IsInvoking("Ping"));
    r->Invoke("Ping", 0.1f);
    r->CancelInvoke("Ping");
    rt.Run(10);
    // The one entry is still that of the first Invoke; the cancelled call added none.
    EXPECT_EQ(enginetest::Journal().size(), 1u);
}

}  // namespace
