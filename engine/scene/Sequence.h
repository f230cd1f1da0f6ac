#pragma once
// Timed sequences: coroutines owned by a component that wait in game time.
//
//   Sequence Door::OpenCo() { co_await Wait(0.5f); Open(); }
//   StartSequence(OpenCo());
//
// A sequence runs synchronously to its first wait. `Wait(t)` resumes at the first frame whose game time has
// reached now + t (`Wait(0)`: the next frame); at time scale 0 no wait ever ends. A sequence may
// `co_await` another Sequence, which then runs inside it. Stopping destroys the whole chain.
#include "engine/core/Coroutine.h"

#include <utility>

namespace engine {

class Scheduler;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* root = this;          ///< top of the chain this frame runs in
        std::coroutine_handle<> leaf;       ///< innermost suspended frame of the chain (root only)
        std::coroutine_handle<> continuation;
        float waitSeconds = 0;              ///< length of the wait just begun (root only)
        float resumeAt = 0;                 ///< clock time at which the chain continues (root only)
        long suspendFrame = 0;              ///< frame in which the chain last suspended (root only)
        bool realTime = false;              ///< the wait counts unscaled time (root only)
        bool done = false;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        bool startedInline = false;         ///< being run by the awaiting frame's co_await, not resumed
        // No awaiter here returns a handle to resume (symmetric transfer): compilers make that a tail call,
        // which wasm has only as an extension. A child runs inside its parent's co_await instead, and a child
        // that finishes after a wait resumes its parent through an ordinary call.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { Destroy(); handle = std::exchange(o.handle, {}); }
        return *this;
    }
    ~Sequence() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.promise().done; }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    // Runs the child at once; the parent goes on in the same step when the child ends without waiting.
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent) noexcept {
        return StartInside(parent.promise().root, parent);
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    bool StartInside(promise_type* root, std::coroutine_handle<> parent) noexcept;
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

/// `co_await Wait(seconds)`: a wait in game time.
struct Wait {
    explicit Wait(float seconds_) : seconds(seconds_) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

/// `co_await WaitRealtime(seconds)`: a wait that runs on while the time scale is 0 (pause screens).
struct WaitRealtime {
    explicit WaitRealtime(float seconds_) : seconds(seconds_) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
