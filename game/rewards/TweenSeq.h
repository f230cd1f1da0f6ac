#pragma once
// Runs asynchronous steps one after another: each step gets a completion action to call when it is done,
// which starts the next step (unless Break() was called); after the last, OnComplete's action runs.
//   TweenSeq seq;
//   seq.Add([&](auto done) { SimpleTween::Value(o, 0, 1, 0.25f).AddCompleteCallBack(done); });
//   seq.Add([&](auto done) { ...; done(); });
//   seq.OnComplete([] { ... }); seq.Start();
// The chain holds the sequence's state by a weak handle: a step that completes after the TweenSeq is
// gone does nothing.
#include <functional>
#include <memory>
#include <vector>

namespace game {

class TweenSeq {
public:
    using Completion = std::function<void()>;
    using Step = std::function<void(Completion done)>;

    TweenSeq();

    void Add(Step step);
    /// Runs the steps from the first; with none, the completion action runs at once.
    void Start();
    /// The running step still finishes, but no further step starts.
    void Break();
    void OnComplete(Completion action);

    bool IsComplete() const { return state->IsComplete; }

private:
    struct State {
        std::vector<Step> seqL;
        std::vector<Completion> callBackL;
        Completion fullComplete;
        Completion complCallBack;
        bool breakSeq = false;
        bool IsComplete = false;
    };
    static void RunStep(const std::shared_ptr<State>& s, size_t index);
    std::shared_ptr<State> state;
};

}  // namespace game
