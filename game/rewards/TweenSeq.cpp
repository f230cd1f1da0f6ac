#include "game/rewards/TweenSeq.h"

namespace game {

TweenSeq::TweenSeq() : state(std::make_shared<State>()) {}

void TweenSeq::Add(Step step) { state->seqL.push_back(std::move(step)); }

void TweenSeq::OnComplete(Completion action) { state->complCallBack = std::move(action); }

void TweenSeq::Break() { state->breakSeq = true; }

void TweenSeq::Start() {
    // A new run starts a new chain: completions still pending from an earlier run belong to the old state.
    auto fresh = std::make_shared<State>();
    fresh->seqL = state->seqL;
    fresh->complCallBack = state->complCallBack;
    state = fresh;
    std::weak_ptr<State> weak = state;
    state->fullComplete = [weak] {
        auto s = weak.lock();
        if (!s) return;
        s->IsComplete = true;
        if (s->complCallBack) s->complCallBack();
    };
    if (state->seqL.empty()) {
        state->fullComplete();
        return;
    }
    state->callBackL.clear();
    for (size_t i = 0; i < state->seqL.size(); ++i) {
        bool last = i + 1 == state->seqL.size();
        state->callBackL.push_back([weak, i, last] {
            auto s = weak.lock();
            if (!s) return;
            if (last) {
                s->fullComplete();
            } else if (!s->breakSeq) {
                RunStep(s, i + 1);
            }
        });
    }
    RunStep(state, 0);
}

void TweenSeq::RunStep(const std::shared_ptr<State>& s, size_t index) {
    // A copy: a step may call its completion at once, which may run the next steps before this returns.
    Step step = s->seqL[index];
    Completion done = s->callBackL[index];
    step(std::move(done));
}

}  // namespace game
