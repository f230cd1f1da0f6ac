/*
 * Owns the tween slots and moves them through their life. Create takes a free slot or appends one;
 * Step visits the live ones each frame, and Advance deals with delay, start and loops before
 * values are written through Apply, or through RenderSequence for a timeline. Tweens in a sequence
 * are skipped by Step and driven by their sequence's time. Callbacks may kill tweens, including
 * the one running, so code after a callback checks the generation before it goes on.
 */
#include "engine/tween/TweenPool.h"

#include "engine/core/Random.h"
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {
// Slack in seconds, so that rounding does not leave a sliver of a tween for the next frame.
constexpr float Epsilon = 1e-5f;
// Bounds the catching up after a long frame: loops of 0.001 s cover at most about 1 s per frame.
constexpr int MaxPassesPerFrame = 1000;
}  // namespace

TweenPool::TweenPool() { freeSlots.reserve(64); }

uint32_t TweenPool::Create(TweenKind kind, SceneObject* target) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    TweenSlot& s = slots[index];
    // Carried over the reset below; starting again from the default could make an old handle match
    // the new tween.
    uint32_t generation = s.generation;
    std::vector<SequenceChild> children = std::move(s.children);  // keep the capacity
    s = TweenSlot();
    s.generation = generation;
    s.children = std::move(children);
    s.children.clear();
    s.alive = true;
    s.kind = kind;
    s.hasTarget = target != nullptr;
    s.target = target;
    ++active;
    return index;
}

TweenSlot* TweenPool::Find(uint32_t index, uint32_t generation) {
    if (index >= slots.size()) return nullptr;
    TweenSlot& s = slots[index];
    return s.alive && s.generation == generation ? &s : nullptr;
}

bool TweenPool::AddChild(uint32_t sequence, uint32_t child, float at) {
    if (sequence == child || sequence >= slots.size() || child >= slots.size()) return false;
    TweenSlot& seq = slots[sequence];
    TweenSlot& c = slots[child];
    // A child belongs to one sequence at most, and a started sequence takes no more, as its length
    // is already fixed.
    if (!seq.alive || !c.alive || c.inSequence || seq.kind != TweenKind::Sequence || seq.started) return false;
    c.inSequence = true;
    seq.children.push_back({child, c.generation, at, 0});
    seq.lastInsert = at;
    // A child of 0.5 s placed at 1 extends the sequence to 1.5; one that ends earlier changes
    // nothing.
    seq.duration = std::max(seq.duration, at + c.FullDuration());
    return true;
}

void TweenPool::Start(TweenSlot& s) {
    s.started = true;
    if (s.kind == TweenKind::Sequence) {
        // Measured again, because a child's delay or loops may have been changed through its
        // handle after it was added. Children killed since then no longer count.
        float length = 0;
        for (const SequenceChild& c : s.children)
            if (TweenSlot* t = Find(c.index, c.generation)) length = std::max(length, c.at + t->FullDuration());
        s.duration = length;
        return;
    }
    if (s.get) s.get(s.from);
    // From 2 with a relative `to` of 5, the end becomes 7. This must happen once only, after
    // `from` is read.
    if (s.kind == TweenKind::Value && s.relative)
        for (int d = 0; d < s.dims; ++d) s.to[d] += s.from[d];
    // Drawn once, so all frames follow the same path. The fixed seed serves a shake started before
    // any Step has supplied a generator.
    if (s.kind == TweenKind::Shake) s.seed = random ? random->NextUInt() : 0x5eed;
    std::copy(std::begin(s.from), std::end(s.from), std::begin(s.current));
}

void TweenPool::Apply(TweenSlot& s, float fraction, int loop) {
    // Odd loops run backwards: the fraction is turned round before easing, so the way back
    // retraces the same curve.
    bool backwards = s.loopType == LoopType::Yoyo && (loop & 1);
    float e = Evaluate(s.ease, backwards ? 1 - fraction : fraction);
    switch (s.kind) {
        case TweenKind::Value: {
            // From 0 to 10 in loop 2, an eased 0.5 gives 10 * 2.5 = 25.
            float passes = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0;
            for (int d = 0; d < s.dims; ++d) {
                float change = s.to[d] - s.from[d];
                s.current[d] = s.from[d] + change * (e + passes);
            }
            break;
        }
        case TweenKind::Shake:
        case TweenKind::Punch: {
            float offset[3] = {};
            if (s.kind == TweenKind::Shake) ShakeOffset(s, e, offset);
            else PunchOffset(s, e, offset);
            for (int d = 0; d < s.dims; ++d) s.current[d] = s.from[d] + offset[d];
            break;
        }
        default: return;
    }
    if (s.set) s.set(s.current);
}

void TweenPool::Render(TweenSlot& s, float time) {
    if (s.duration <= 0) {
        Apply(s, 1, std::max(0, s.loops - 1));
        return;
    }
    // An endless tween counts as one pass here, as it needs an end on the timeline.
    int passes = s.loops < 0 ? 1 : std::max(1, s.loops);
    if (time >= s.duration * static_cast<float>(passes) - Epsilon) {
        Apply(s, 1, passes - 1);
        return;
    }
    // With a duration of 2 and 3 loops, time 5 is loop 2 at fraction 0.5.
    int loop = static_cast<int>(std::floor(std::max(0.0f, time) / s.duration));
    Apply(s, (time - static_cast<float>(loop) * s.duration) / s.duration, loop);
}

// Shows the children as they are at `time`. False means a callback ended this sequence, and the
// caller must not touch it any more.
bool TweenPool::RenderSequence(uint32_t index, float time, bool forward) {
    uint32_t generation = slots[index].generation;
    auto stillAlive = [&] { return Find(index, generation) != nullptr; };
    size_t count = slots[index].children.size();
    if (!forward) {
        // The way back: every tween that has run is shown at its place on the timeline, last first.
        for (size_t k = count; k-- > 0;) {
            SequenceChild c = slots[index].children[k];
            TweenSlot* t = Find(c.index, c.generation);
            // A child that never started has not read its start value, so there is nothing to put
            // back.
            if (!t || !t->started || (t->hasTarget && !t->target)) continue;
            float local = std::max(0.0f, time - c.at - t->delay);
            if (t->kind == TweenKind::Sequence) {
                if (!RenderSequence(c.index, std::min(local, t->duration), false) || !stillAlive()) return false;
            } else if (t->kind != TweenKind::Callback && t->kind != TweenKind::Interval) {
                Render(*t, local);
            }
            slots[index].children[k].phase = 0;
        }
        slots[index].sequenceTime = time;
        return true;
    }
    for (size_t k = 0; k < count; ++k) {
        // A copy, because callbacks can change or clear the list; writes go back through the
        // index.
        SequenceChild c = slots[index].children[k];
        if (c.phase == 2) continue;
        TweenSlot* t = Find(c.index, c.generation);
        float local = time - c.at;
        if (!t || local < 0) continue;
        if (t->hasTarget && !t->target) continue;  // its object is gone: the rest of the timeline runs on
        if (t->kind == TweenKind::Callback || t->kind == TweenKind::Interval) {
            // Marked before the call, so a callback that completes its own sequence is not run a
            // second time.
            slots[index].children[k].phase = 2;
            if (t->callback) {
                t->callback();
                if (!stillAlive()) return false;
            }
            continue;
        }
        float childTime = local - t->delay;
        if (childTime < 0) continue;
        // Started only when the timeline reaches it, so it reads the value left by the children
        // before it.
        if (!t->started) Start(*t);
        float full = t->FullDuration() - t->delay;
        bool done = childTime >= full - Epsilon;
        slots[index].children[k].phase = done ? 2 : 1;
        if (t->kind == TweenKind::Sequence) {
            if (!RenderSequence(c.index, std::min(childTime, t->duration), true) || !stillAlive()) return false;
        } else {
            Render(*t, childTime);
        }
        if (t->onUpdate) {
            t->onUpdate();
            if (!stillAlive()) return false;
        }
        if (done && t->onComplete) {
            t->onComplete();
            if (!stillAlive()) return false;
        }
    }
    slots[index].sequenceTime = time;
    return true;
}

bool TweenPool::Advance(uint32_t index, float delta) {
    // This reference is held across callbacks that may create tweens, so `slots` must keep
    // references valid when it grows at the end.
    TweenSlot& s = slots[index];
    const uint32_t generation = s.generation;
    auto stillAlive = [&] { return s.alive && s.generation == generation; };
    if (s.delayLeft > 0) {
        s.delayLeft -= delta;
        if (s.delayLeft > Epsilon) return true;
        // The part of the frame past the delay is not lost: with 0.1 left and a delta of 0.25, the
        // tween runs 0.15.
        delta = -s.delayLeft;
        s.delayLeft = 0;
    }
    if (!s.started) Start(s);
    s.elapsed += delta;
    bool done = false;
    // One turn per loop reached. With a duration of 1 and 2.5 elapsed, two loops are shown at
    // their ends and the third at 0.5, so a sequence does not skip callbacks in a long frame.
    for (int pass = 0; pass < MaxPassesPerFrame; ++pass) {
        // `elapsed` holds the time within the current loop; `sequenceTime`'s loop count lives in `loop`.
        bool inPass = s.duration > 0 && s.elapsed < s.duration - Epsilon;
        float fraction = inPass ? s.elapsed / s.duration : 1;
        if (s.kind == TweenKind::Sequence) {
            bool backwards = s.loopType == LoopType::Yoyo && (s.loop & 1);
            float e = Evaluate(s.ease, backwards ? 1 - fraction : fraction);
            if (!RenderSequence(index, e * s.duration, !backwards)) return false;
        } else {
            Apply(s, fraction, s.loop);
        }
        if (!stillAlive()) return false;
        if (inPass) break;
        if (s.loops >= 0 && s.loop + 1 >= s.loops) {
            done = true;
            break;
        }
        ++s.loop;
        s.elapsed = s.duration > 0 ? std::max(0.0f, s.elapsed - s.duration) : 0;
        if (s.kind == TweenKind::Sequence) {
            for (SequenceChild& c : s.children) c.phase = 0;
            // Puts the children back to their starts, last first, so where several move the same
            // value the earliest one decides.
            if (s.loopType == LoopType::Restart && !RenderSequence(index, 0, false)) return false;
        }
        if (s.duration <= 0) break;  // an endless tween of no length: one pass per frame
    }
    if (s.onUpdate) {
        s.onUpdate();
        if (!stillAlive()) return false;
    }
    if (done) Finish(index);
    return true;
}

void TweenPool::Step(float scaledDelta, float unscaledDelta, Random& rng) {
    random = &rng;
    size_t count = slots.size();  // tweens made by callbacks during this pass start next frame
    for (size_t i = 0; i < count; ++i) {
        TweenSlot& s = slots[i];
        if (!s.alive || s.inSequence) continue;
        if (s.hasTarget && !s.target) {
            Free(s, static_cast<uint32_t>(i));
            continue;
        }
        if (s.paused) continue;
        float delta = s.unscaled ? unscaledDelta : scaledDelta;
        // A zero delta skips the tween entirely, so OnUpdate stays silent while time stands still.
        if (delta > 0) Advance(static_cast<uint32_t>(i), delta);
    }
}

void TweenPool::Finish(uint32_t index) {
    TweenSlot& s = slots[index];
    // Taken out first, because Free clears it. The action runs with the slot already released, so
    // the handle reads as inactive there.
    std::function<void()> done = std::move(s.onComplete);
    Free(s, index);
    if (done) done();
}

void TweenPool::Free(TweenSlot& s, uint32_t index) {
    if (!s.alive) return;
    s.alive = false;
    // Cuts off old handles: one holding generation 5 no longer matches once the slot is at 6.
    ++s.generation;
    --active;
    freeSlots.push_back(index);
    // Children go with their sequence, without callbacks.
    for (const SequenceChild& c : s.children)
        if (TweenSlot* t = Find(c.index, c.generation)) Free(*t, c.index);
    s.children.clear();
    s.get = nullptr;
    s.set = nullptr;
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.callback = nullptr;
    s.target.Reset();
}

void TweenPool::Kill(uint32_t index, bool complete) {
    if (index >= slots.size() || !slots[index].alive) return;
    TweenSlot& s = slots[index];
    if (!complete || (s.hasTarget && !s.target)) {
        Free(s, index);
        return;
    }
    const uint32_t generation = s.generation;
    // A tween still in its delay has no start value yet, and a relative end is not resolved until
    // Start.
    if (!s.started) Start(s);
    s.delayLeft = 0;
    // An endless tween has no last loop, so it ends with the one it is in.
    int last = s.loops < 0 ? s.loop : std::max(0, s.loops - 1);
    s.loop = last;
    s.elapsed = s.duration;
    if (s.kind == TweenKind::Sequence) {
        // Two Yoyo loops end on the way back, so completing such a sequence shows time 0, not its
        // full length.
        bool backwards = s.loopType == LoopType::Yoyo && (last & 1);
        if (!RenderSequence(index, backwards ? 0 : s.duration, !backwards)) return;
    } else {
        Apply(s, 1, last);
    }
    if (s.alive && s.generation == generation) Finish(index);
}

int TweenPool::KillTarget(const SceneObject* target, bool complete) {
    int killed = 0;
    // The size is read on each turn, so a tween appended for this target by a completion action is
    // ended too.
    for (size_t i = 0; i < slots.size(); ++i) {
        TweenSlot& s = slots[i];
        if (!s.alive || s.inSequence || !s.hasTarget || s.target.Get() != target) continue;
        Kill(static_cast<uint32_t>(i), complete);
        ++killed;
    }
    return killed;
}

}  // namespace engine::detail
