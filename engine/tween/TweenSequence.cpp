/*
 * Builds a timeline by adding children to the sequence's slot in the tween pool, each at a time in
 * seconds. Append, Join and Insert choose a time and go through Place, while intervals and
 * callbacks first create a slot of their own. Once the pool or the sequence is gone, the calls
 * change nothing but still return the sequence, so a chain can go on.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenPool.h"

namespace engine {

void TweenSequence::Place(float time, const TweenHandle& tween) {
    auto owner = LockPool();
    // Both handles must come from the same pool, because slotIndex has a meaning only in the pool
    // that made it.
    if (!owner || !Slot() || tween.poolRef.lock() != owner || !tween.Slot()) return;
    owner->AddChild(Index(), tween.slotIndex, time < 0 ? 0 : time);
}

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    Place(Duration(), tween);
    return *this;
}

TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
    auto* s = Slot();
    Place(s ? s->lastInsert : 0, tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float time, const TweenHandle& tween) {
    Place(time, tween);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    auto owner = LockPool();
    if (!owner || !Slot()) return *this;
    // Created only after the checks above, so no slot is made without a sequence to put it in.
    uint32_t made = owner->Create(detail::TweenKind::Interval, nullptr);
    detail::TweenSlot& interval = *owner->Find(made, owner->Generation(made));
    interval.duration = seconds > 0 ? seconds : 0;
    float lastInsert = Slot()->lastInsert;
    owner->AddChild(Index(), made, Duration());
    Slot()->lastInsert = lastInsert;  // Join still pairs with the last tween
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> action) {
    return InsertCallback(Duration(), std::move(action));
}

TweenSequence& TweenSequence::InsertCallback(float time, std::function<void()> action) {
    auto owner = LockPool();
    if (!owner || !Slot()) return *this;
    uint32_t made = owner->Create(detail::TweenKind::Callback, nullptr);
    owner->Find(made, owner->Generation(made))->callback = std::move(action);
    // Kept across AddChild as in AppendInterval, so a Join after a callback starts with the last
    // tween.
    float lastInsert = Slot()->lastInsert;
    owner->AddChild(Index(), made, time < 0 ? 0 : time);
    Slot()->lastInsert = lastInsert;
    return *this;
}

float TweenSequence::Duration() const {
    auto* s = Slot();
    return s ? s->duration : 0;
}

}  // namespace engine
