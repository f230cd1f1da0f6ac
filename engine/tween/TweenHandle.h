#pragma once
// A handle to one running tween or sequence. Setters return the handle for chaining:
//   Tween::Move(transform, to, 1).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo).OnComplete([] {...});
// A handle to a tween that has finished or been killed (or whose scene is gone) does nothing.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
class TweenPool;
struct TweenSlot;
}

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<detail::TweenPool> pool, uint32_t index, uint32_t generation);

    TweenHandle& SetEase(Ease ease);
    /// Seconds before it starts; its start value is read when the delay ends.
    TweenHandle& SetDelay(float seconds);
    /// `count` runs in all (-1: endless), repeated as `type` says.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    /// True: runs in unscaled time, so it keeps going while the time scale is 0 (pause menus).
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    /// The end value is taken as an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    /// Runs once when the tween reaches its end (not when killed without completing).
    TweenHandle& OnComplete(std::function<void()> action);
    /// Runs after every frame the tween moved.
    TweenHandle& OnUpdate(std::function<void()> action);

    void Pause();
    void Play();
    /// Stops it where it is; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    /// Jumps to the end and runs the completion action.
    void Complete() { Kill(true); }

    /// Still running (or waiting on its delay, or paused).
    bool IsActive() const;
    bool IsPlaying() const;

protected:
    detail::TweenSlot* Slot() const;
    std::shared_ptr<detail::TweenPool> LockPool() const { return poolRef.lock(); }
    uint32_t Index() const { return slotIndex; }

private:
    friend class TweenSequence;
    std::weak_ptr<detail::TweenPool> poolRef;
    uint32_t slotIndex = 0;
    uint32_t slotGeneration = 0;
};

}  // namespace engine
