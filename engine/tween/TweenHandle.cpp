/*
 * Forwards each call to the slot the handle names. Slot() finds it only while the pool exists and
 * the generation matches, so calls on an ended tween fall through. Setters write straight into the
 * slot, whereas Kill goes through the pool, which must also free it.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenPool.h"

namespace engine {

TweenHandle::TweenHandle(std::weak_ptr<detail::TweenPool> p, uint32_t i, uint32_t g)
    : poolRef(std::move(p)), slotIndex(i), slotGeneration(g) {}

detail::TweenSlot* TweenHandle::Slot() const {
    auto p = poolRef.lock();
    return p ? p->Find(slotIndex, slotGeneration) : nullptr;  // the pool outlives this call: its system owns it
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* s = Slot()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Ignored once started. `delayLeft` counts down while `delay` keeps the full value, which a
    // sequence subtracts from its child's time.
    if (auto* s = Slot(); s && !s->started) {
        s->delay = seconds > 0 ? seconds : 0;
        s->delayLeft = s->delay;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto* s = Slot()) {
        // 0 is taken as one run, and any negative count as endless.
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (auto* s = Slot()) s->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    // The end value is shifted once, at the start, so a later change would have no effect.
    if (auto* s = Slot(); s && !s->started) s->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (auto* s = Slot()) s->onComplete = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> action) {
    if (auto* s = Slot()) s->onUpdate = std::move(action);
    return *this;
}

void TweenHandle::Pause() {
    if (auto* s = Slot()) s->paused = true;
}

void TweenHandle::Play() {
    if (auto* s = Slot()) s->paused = false;
}

void TweenHandle::Kill(bool complete) {
    // `p` keeps the pool alive while completion actions run.
    if (auto p = poolRef.lock(); p && p->Find(slotIndex, slotGeneration)) p->Kill(slotIndex, complete);
}

bool TweenHandle::IsActive() const { return Slot() != nullptr; }

bool TweenHandle::IsPlaying() const {
    auto* s = Slot();
    return s && !s->paused;
}

}  // namespace engine
