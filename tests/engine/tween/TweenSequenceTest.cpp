/*
 * Builds sequences of tweens and steps them at 60 frames per second to check when each child
 * starts, which value it starts from and when callbacks fire. Callbacks write to a log along with
 * the frame counter, so one comparison covers both order and timing. Loops, delay and completion
 * are set on the sequence after its children are added, and the frame counts follow from the
 * durations: 0.25 s is 15 frames.
 */
#include "TweenTestUtil.h"

#include <string>
#include <vector>

using namespace engine;
using tweentest::TweenFixture;

namespace {

class TweenSequenceTest : public TweenFixture {
protected:
    std::vector<std::string> log;
    // The text is copied into the callback, but the frame number is read when the callback runs,
    // so the log shows when it fired.
    auto Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(rt.clock.frameCount)); };
    }
};

TEST_F(TweenSequenceTest, AppendedTweensRunOneAfterAnotherFromWhereTheLastLeftOff) {
    auto seq = Tween::NewSequence(*object);
    seq.Append(Tween::MoveX(T(), 2, 0.5f).OnComplete(Note("first")))
        .Append(Tween::MoveX(T(), 4, 0.5f))
        .Join(Tween::Scale(T(), 2, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback(Note("callback"));
    seq.OnComplete(Note("done"));
    // The joined scale starts together with the second move and ends before it, so it adds
    // nothing: 0.5 + 0.5 + 0.25 = 1.25.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Frames(15);
    EXPECT_NEAR(T().Position().x, 1, 1e-3f);
    Frames(30);  // 0.75 s: halfway through the second move, which began at 2
    EXPECT_NEAR(T().Position().x, 3, 1e-3f);
    EXPECT_EQ(T().LocalScale(), (Vector3{2, 2, 2}));  // the joined scale ran alongside
    Frames(30);
    EXPECT_FLOAT_EQ(T().Position().x, 4);
    // 1.25 s is frame 75. The callback sits at the very end of the sequence, so it shares that
    // frame with the completion and has to come first.
    EXPECT_EQ(log, (std::vector<std::string>{"first@30", "callback@75", "done@75"}));
    EXPECT_EQ(Tween::ActiveCount(*object), 0);
}

TEST_F(TweenSequenceTest, InsertPlacesATweenAtATime) {
    auto seq = Tween::NewSequence(*object);
    seq.Append(Tween::MoveX(T(), 1, 1)).Insert(0.5f, Tween::MoveY(T(), 1, 0.25f)).InsertCallback(0.25f, Note("quarter"));
    // 29 frames are 0.483 s, just before the insert time of 0.5 s.
    Frames(29);
    EXPECT_FLOAT_EQ(T().Position().y, 0);
    // Frame 38 is 0.633 s, so the inserted move is 0.133 s into its 0.25 s, a little over halfway.
    Frames(9);
    EXPECT_GT(T().Position().y, 0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter@15"}));
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndFireCallbacksEveryPass) {
    auto seq = Tween::NewSequence(*object);
    seq.Append(Tween::MoveX(T(), 1, 0.25f)).AppendCallback(Note("end"));
    seq.SetLoops(3, LoopType::Restart);
    Frames(20);  // 0.333 s: second pass, 0.083 s in
    // 0.083 s of a 0.25 s pass is a third of the way from 0, so the second pass did go back to the
    // start.
    EXPECT_NEAR(T().Position().x, 1.0f / 3, 1e-3f);
    Frames(60);
    EXPECT_FLOAT_EQ(T().Position().x, 1);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, SequenceRunsAfterItsDelayAndKillingItStopsItsTweens) {
    auto seq = Tween::NewSequence(*object);
    seq.Append(Tween::MoveX(T(), 1, 1)).AppendCallback(Note("never"));
    seq.SetDelay(0.5f);
    Frames(29);
    EXPECT_FLOAT_EQ(T().Position().x, 0);
    Frames(31);
    EXPECT_NEAR(T().Position().x, 0.5f, 1e-3f);
    // The sequence counts as one tween; its child move is not counted on its own.
    EXPECT_EQ(Tween::Kill(*object), 1);
    Frames(60);
    EXPECT_NEAR(T().Position().x, 0.5f, 1e-3f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tween::ActiveCount(*object), 0);
}

TEST_F(TweenSequenceTest, PopInOfButtonsThenAShake) {
    // Buttons scale in one after another; when all are in, another object shakes once.
    std::vector<SceneObject*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(rt.ActiveScene().CreateObject("Button" + std::to_string(i)));
        buttons.back()->GetTransform().SetLocalScale({0, 0, 0});
    }
    auto seq = Tween::NewSequence(*object);
    for (SceneObject* b : buttons) seq.Append(Tween::Scale(b->GetTransform(), 1, 0.18f).SetEase(Ease::OutBounce));
    bool shook = false;
    seq.OnComplete([&] {
        shook = true;
        Tween::ShakePosition(T(), 0.5f, 1, 10, 90, true);
    });
    // 0.18 s is 10.8 frames, so frame 11 is the first with the first button full size. The third
    // begins at 0.36 s and is still at zero.
    Frames(11);
    EXPECT_EQ(buttons[0]->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(buttons[2]->GetTransform().LocalScale(), (Vector3{0, 0, 0}));
    // Frame 33 is 0.55 s, just past the 0.54 s that three buttons take.
    Frames(22);
    EXPECT_TRUE(shook);
    EXPECT_EQ(buttons[2]->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    Frames(31);
    EXPECT_EQ(T().LocalPosition(), (Vector3{0, 0, 0}));
}

TEST_F(TweenSequenceTest, ChildWhoseObjectIsDestroyedIsSkipped) {
    auto* doomed = rt.ActiveScene().CreateObject("Doomed");
    auto seq = Tween::NewSequence(*object);
    seq.Append(Tween::MoveX(doomed->GetTransform(), 1, 0.25f)).Append(Tween::MoveX(T(), 1, 0.25f));
    seq.OnComplete(Note("done"));
    Frames(5);
    // The first move is a third done when its object goes. The second must still run and the
    // sequence still complete, once.
    doomed->Destroy();
    Frames(40);
    EXPECT_FLOAT_EQ(T().Position().x, 1);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
