#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenPool.h"

namespace engine {

void TweenSequence::Place(float time, const TweenHandle& tween) {
    auto pool = LockPool();
    if (!pool || !Slot() || tween.pool.lock() != pool || !tween.Slot()) return;
    pool->AddChild(Index(), tween.index, time < 0 ? 0 : time);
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
    auto pool = LockPool();
    if (!pool || !Slot()) return *this;
    uint32_t index = pool->Create(detail::TweenKind::Interval, nullptr);
    detail::TweenSlot& interval = *pool->Find(index, pool->Generation(index));
    interval.duration = seconds > 0 ? seconds : 0;
    float lastInsert = Slot()->lastInsert;
    pool->AddChild(Index(), index, Duration());
    Slot()->lastInsert = lastInsert;  // Join still pairs with the last tween
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> action) {
    return InsertCallback(Duration(), std::move(action));
}

TweenSequence& TweenSequence::InsertCallback(float time, std::function<void()> action) {
    auto pool = LockPool();
    if (!pool || !Slot()) return *this;
    uint32_t index = pool->Create(detail::TweenKind::Callback, nullptr);
    pool->Find(index, pool->Generation(index))->callback = std::move(action);
    float lastInsert = Slot()->lastInsert;
    pool->AddChild(Index(), index, time < 0 ? 0 : time);
    Slot()->lastInsert = lastInsert;
    return *this;
}

float TweenSequence::Duration() const {
    auto* s = Slot();
    return s ? s->duration : 0;
}

}  // namespace engine
