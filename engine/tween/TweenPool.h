#pragma once
// The tweens of one scene: slots reused through a free list (stable addresses: a deque), stepped by the
// TweenSystem. Handles name a slot by index and generation, so a handle to a finished tween does nothing.
#include "engine/tween/TweenSlot.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Random;
class SceneObject;

namespace detail {

class TweenPool {
public:
    TweenPool();

    /// A fresh slot for a tween on `target` (null: a sequence callback or interval with no target).
    uint32_t Create(TweenKind kind, SceneObject* target);
    uint32_t Generation(uint32_t index) const { return slots[index].generation; }
    /// The live slot of a handle, or null.
    TweenSlot* Find(uint32_t index, uint32_t generation);

    void Step(float scaledDelta, float unscaledDelta, Random& random);

    /// Ends a tween: with `complete` it jumps to its end and its completion actions run; otherwise it
    /// stops where it is, silently. A sequence takes its children with it.
    void Kill(uint32_t index, bool complete);
    /// Kills (or completes) every standalone tween and sequence on `target`; returns how many.
    int KillTarget(const SceneObject* target, bool complete);
    int ActiveCount() const { return active; }

    /// Adds a tween to a sequence at `at`; false when either is gone or the child is already placed.
    bool AddChild(uint32_t sequence, uint32_t child, float at);

    Random* random = nullptr;

private:
    void Start(TweenSlot& s);
    /// Shows a tween at `time` seconds after its delay (clamped to its run).
    void Render(TweenSlot& s, float time);
    void Apply(TweenSlot& s, float fraction, int loop);
    /// Moves a sequence to `time` in its own timeline; false when a callback killed it.
    bool RenderSequence(uint32_t index, float time, bool forward);
    bool Advance(uint32_t index, float delta);
    void Finish(uint32_t index);
    void Free(TweenSlot& s, uint32_t index);

    std::deque<TweenSlot> slots;
    std::vector<uint32_t> freeSlots;
    int active = 0;
};

}  // namespace detail
}  // namespace engine
