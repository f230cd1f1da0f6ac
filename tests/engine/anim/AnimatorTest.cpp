/*
 * Checks the animator as a state machine: parameters, triggers, transition order, exit times, clip
 * events, time scaling and creation from scene content. Tests load the shared character machine or
 * an edited copy, set parameters, step the runtime and read the current state, the normalised time
 * or the recorded event calls. A step is 1/60 s, and the frame counts are chosen from the clip
 * lengths. Where a moment falls exactly on a frame, several tests look one frame before and one
 * after it, so that rounding does not decide the result.
 */
#include "AnimTestUtil.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RegisterAnimation.h"
#include "engine/core/Log.h"
#include "tests/Succeeded.h"

using namespace engine;
using animtest::AnimatorFixture;
using animtest::CharacterMachine;

namespace {

class AnimatorTest : public AnimatorFixture {};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithParameterDefaults) {
    Animator* a = Make(CharacterMachine());
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_TRUE(a->GetBool("grounded"));
    EXPECT_FALSE(a->IsTriggerSet("jump"));
}

TEST_F(AnimatorTest, ParametersSetBeforeTheControllerKeepTheirValues) {
    ASSERT_TRUE(AnimationLibrary::Of(rt).Add(rt.content, "animations/early.json", CharacterMachine()));
    auto* o = rt.ActiveScene().CreateObject("Early");
    auto* a = o->AddComponent<Animator>();
    // Set while the animator has no controller yet. The machine's default for "grounded" is true,
    // so reading false after the load proves that the default did not overwrite the earlier value.
    a->SetBool("grounded", false);
    a->controller = "animations/early.json";
    rt.Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FALSE(a->GetBool("grounded"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator* a = Make(CharacterMachine());
    // Without this the Jump to Land transition could fire, since "grounded" is true by default.
    // Several tests below clear it for the same reason.
    a->SetBool("grounded", false);
    a->SetTrigger("jump");
    rt.Step();
    EXPECT_TRUE(a->IsInState("Jump"));
    EXPECT_FALSE(a->IsTriggerSet("jump"));
    // No transition out of Jump uses the trigger: it stays set until something consumes or resets it.
    a->SetTrigger("jump");
    Frames(5);
    EXPECT_TRUE(a->IsInState("Jump"));
    EXPECT_TRUE(a->IsTriggerSet("jump"));
    a->ResetTrigger("jump");
    EXPECT_FALSE(a->IsTriggerSet("jump"));
}

TEST_F(AnimatorTest, BoolConditionLeavesTheState) {
    Animator* a = Make(CharacterMachine());
    a->SetBool("grounded", false);
    a->SetTrigger("jump");
    Frames(10);
    EXPECT_TRUE(a->IsInState("Jump"));
    a->SetBool("grounded", true);
    rt.Step();
    EXPECT_TRUE(a->IsInState("Land"));
}

TEST_F(AnimatorTest, FloatConditionsCompareStrictly) {
    Animator* a = Make(CharacterMachine());
    // The threshold has to be held as a float for this to be a tie. The float nearest 0.1 is
    // slightly above the double nearest 0.1, so a comparison in double would count 0.1f as
    // greater.
    a->SetFloat("speed", 0.1f);  // not greater than the threshold
    rt.Step();
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetFloat("speed", 0.5f);
    rt.Step();
    EXPECT_TRUE(a->IsInState("Run"));
    a->SetFloat("speed", 0.1f);  // not less either
    rt.Step();
    EXPECT_TRUE(a->IsInState("Run"));
    a->SetFloat("speed", 0);
    rt.Step();
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionWinsFromEveryStateButNotIntoItself) {
    Animator* a = Make(CharacterMachine());
    a->SetFloat("speed", 1);
    rt.Step();
    ASSERT_TRUE(a->IsInState("Run"));
    a->SetTrigger("hurt");
    a->SetTrigger("jump");  // both hold; Any State transitions are tried first
    rt.Step();
    EXPECT_TRUE(a->IsInState("Hurt"));
    EXPECT_FALSE(a->IsTriggerSet("hurt"));
    // The losing transition must leave its trigger alone. Triggers are consumed by the transition
    // taken, not by being tested.
    EXPECT_TRUE(a->IsTriggerSet("jump"));
    a->SetTrigger("hurt");
    // Hurt lasts 0.2 s, or 12 frames, so the state has not reached its exit time here and the
    // check is about re-entry alone.
    rt.Step();
    EXPECT_TRUE(a->IsInState("Hurt"));
    EXPECT_TRUE(a->IsTriggerSet("hurt"));  // not re-entered, so not consumed
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
    Animator* a = Make(CharacterMachine());
    a->Play("Land");
    Frames(14);  // 0.233 s of a 0.25 s clip
    EXPECT_TRUE(a->IsInState("Land"));
    EXPECT_NEAR(a->NormalizedTime(), 14.0f / 15.0f, 1e-4f);
    // The clip ends at frame 15. Frame 16 is clearly past it, so the test does not hang on
    // rounding at the boundary.
    Frames(2);
    EXPECT_TRUE(a->IsInState("Idle"));
}

// An exit time and a condition on one transition must both hold. Run lasts 0.5 s, so an exit time
// of 0.5 is reached at 0.25 s in the first pass and at 0.75 s in the second. If the condition
// becomes true after that point, the transition may still fire within the same pass; in a new pass
// it has to wait for the point again.
TEST_F(AnimatorTest, ExitTimeBelowOneComesRoundInEveryPassOfALoop) {
    auto doc = CharacterMachine();
    // Replaces all the transitions, so "speed" no longer moves the machine and this one transition
    // is tested alone.
    doc["transitions"] = nlohmann::json::parse(R"([
        { "from": "Run", "to": "Idle", "hasExitTime": true, "exitTime": 0.5,
          "conditions": [ { "parameter": "grounded", "mode": "False" } ] } ])");
    Animator* a = Make(doc);
    a->SetFloat("speed", 1);
    a->Play("Run");
    Frames(20);  // 0.333 s: past the exit point of the first pass
    a->SetBool("grounded", false);
    rt.Step();  // 0.35 s = 0.7 of a pass
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetFloat("speed", 1);
    // Play starts the state from time zero again, so the frames are counted afresh.
    a->Play("Run");
    a->SetBool("grounded", true);
    Frames(33);  // 0.55 s = 1.1 passes: before the exit point of the second pass
    a->SetBool("grounded", false);
    rt.Step();
    EXPECT_TRUE(a->IsInState("Run"));
    // 33 + 1 + 12 = 46 frames are 0.767 s, or 1.53 passes, just beyond the second exit point.
    Frames(12);  // past 1.5
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassOfALoopingClip) {
    Animator* a = Make(CharacterMachine());
    // Keeps the machine in Run. At the default speed of 0 the transition to Idle would fire and
    // end the loop.
    a->SetFloat("speed", 1);
    a->Play("Run");
    Frames(14);  // 0.233 s
    EXPECT_EQ(recorder->Count("Footstep"), 0);
    Frames(2);  // 0.267 s
    EXPECT_EQ(recorder->Count("Footstep"), 1);
    Frames(14);  // 0.5 s
    EXPECT_EQ(recorder->Count("Footstep"), 1);
    // The second pass reaches its event at 0.75 s, so the count goes up once between 0.5 s and 1
    // s.
    Frames(30);  // 1 s
    EXPECT_EQ(recorder->Count("Footstep"), 2);
}

TEST_F(AnimatorTest, EventOfAClipThatDoesNotLoopFiresOnce) {
    Animator* a = Make(CharacterMachine());
    a->SetBool("grounded", false);
    a->Play("Jump");
    // Two seconds are four times the clip's length. Jump is held because "grounded" is false, so a
    // clip that wrongly looped would call Peak again.
    Frames(120);
    EXPECT_EQ(recorder->Count("Peak"), 1);
    a->Play("Jump");  // entering again plays it again
    Frames(30);
    EXPECT_EQ(recorder->Count("Peak"), 2);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
    auto doc = CharacterMachine();
    doc["clips"]["Run"]["events"][0]["function"] = "Nobody";
    LogCapture log;
    Animator* a = Make(doc);
    a->SetFloat("speed", 1);
    a->Play("Run");
    // In 1.5 s the event comes due at 0.25, 0.75 and 1.25 s, three times, yet one warning is
    // allowed.
    Frames(90);
    EXPECT_EQ(log.Count("\"Nobody\""), 1u);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesStateTimeAndTransitions) {
    Animator* a = Make(CharacterMachine());
    a->SetFloat("speed", 1);
    a->Play("Run");
    Frames(6);
    float before = a->NormalizedTime();
    rt.clock.timeScale = 0;
    // Set while time is frozen, the trigger must neither act nor get lost: the first step after
    // time runs again takes it.
    a->SetTrigger("jump");
    Frames(30);
    EXPECT_TRUE(a->IsInState("Run"));
    EXPECT_FLOAT_EQ(a->NormalizedTime(), before);
    EXPECT_EQ(recorder->Count("Footstep"), 0);
    rt.clock.timeScale = 1;
    rt.Step();
    EXPECT_TRUE(a->IsInState("Jump"));
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTimeIsFrozen) {
    Animator* a = Make(CharacterMachine());
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    rt.clock.timeScale = 0;
    a->SetFloat("speed", 1);
    a->Play("Run");
    Frames(30);
    // 30 frames are 0.5 s, one full pass of Run. Normalised time counts passes and is not wrapped
    // back to 0, so it reads 1.
    EXPECT_NEAR(a->NormalizedTime(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedScalesTheStateTime) {
    auto doc = CharacterMachine();
    doc["states"]["Run"]["speed"] = 2;
    Animator* a = Make(doc);
    a->SetFloat("speed", 1);
    a->Play("Run");
    Frames(15);  // 0.25 s at speed 2 = one whole pass
    EXPECT_NEAR(a->NormalizedTime(), 1.0f, 1e-4f);
    // A speed of 0 on the animator stops the state even though the state has a speed of 2 of its
    // own.
    a->SetSpeed(0);
    Frames(15);
    EXPECT_NEAR(a->NormalizedTime(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    Animator* a = Make(CharacterMachine());
    a->SetFloat("speed", 1);
    EXPECT_TRUE(a->Play("Run", 0.5f));
    EXPECT_TRUE(a->IsInState("Run"));
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.5f);
    LogCapture log;
    // An unknown state is refused with false and a log line, and the current state stays as it
    // was.
    EXPECT_FALSE(a->Play("Swim"));
    EXPECT_TRUE(log.Contains("Swim"));
    EXPECT_TRUE(a->IsInState("Run"));
}

// Parameters need no controller to declare them, so a component can use an animator as plain
// storage. A trigger with no transition to consume it stays set over the frames.
TEST_F(AnimatorTest, WithoutControllerItIsAParameterStore) {
    auto* o = rt.ActiveScene().CreateObject("Plain");
    auto* a = o->AddComponent<Animator>();
    a->SetFloat("speed", 2);
    a->SetBool("hit", true);
    a->SetTrigger("play");
    Frames(3);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 2);
    EXPECT_TRUE(a->GetBool("hit"));
    EXPECT_TRUE(a->IsTriggerSet("play"));
    EXPECT_EQ(a->CurrentStateName(), "");
    EXPECT_FALSE(a->IsInState(""));
    EXPECT_EQ(a->CurrentSprite(), nullptr);
}

TEST_F(AnimatorTest, EventThatDestroysItsObjectStopsTheAnimatorQuietly) {
    // Destroys the object from inside the event call, while the animator is in the middle of its
    // own update.
    struct Suicide : Component {
        void Footstep() { GameObject().Destroy(); }
        void Describe(Describer& d) override { d.Method("Footstep", &Suicide::Footstep); }
    };
    Animator* a = Make(CharacterMachine());
    object->AddComponent<Suicide>();
    a->SetFloat("speed", 1);
    a->Play("Run");
    // The event comes at 0.25 s, about frame 15, which leaves some 25 steps in which a leftover
    // animator would be updated. The pointers held by the test must not be used after this, so the
    // checks ask the scene instead.
    Frames(40);
    EXPECT_EQ(rt.ActiveScene().Find("Hero"), nullptr);
    EXPECT_EQ(rt.ActiveScene().GetSystem<AnimationSystem>().AnimatorCount(), 0u);
}

TEST_F(AnimatorTest, SceneContentNamesTheControllerAndTheUpdateMode) {
    // Makes the component type known to the registry, so that the scene document can create an
    // Animator by its type name.
    RegisterAnimation(rt.registry);
    auto added = AnimationLibrary::Of(rt).Add(rt.content, "animations/scene.json", CharacterMachine());
    ASSERT_TRUE(added) << added.Error();
    auto doc = nlohmann::json::parse(R"({ "objects": [ { "name": "Hero", "components": [
        { "type": "Animator", "controller": "animations/scene.json", "updateMode": "UnscaledTime" } ] } ] })");
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(doc, "scenes/Anim.json", "Anim")));
    // Looked up after the load, because the object is built from the document and not by the
    // fixture's Make.
    auto* a = rt.ActiveScene().Find("Hero")->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    a->SetTrigger("jump");
    a->SetBool("grounded", false);
    rt.Step();
    EXPECT_TRUE(a->IsInState("Jump"));
}

}  // namespace
