#pragma once
// Work handed to the main thread from any other: callbacks queued with Post run, in the order they were
// posted, when the frame loop calls RunQueued at the start of the next frame. Service stand-ins raise their
// events on worker threads; the game posts what it does about them here, so game state is only ever
// touched on the main thread.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThread {
public:
    MainThread() : owner(std::this_thread::get_id()) {}
    MainThread(const MainThread&) = delete;
    MainThread& operator=(const MainThread&) = delete;

    /// Queues `callback` (from any thread).
    void Post(std::function<void()> callback);
    /// Runs what was queued before this call (main thread). Callbacks posted meanwhile wait for the next
    /// call, so a callback that posts again cannot hold the frame.
    void RunQueued();
    /// Callbacks waiting to run.
    size_t Pending() const;
    /// True on the thread that made this queue (the frame loop's).
    bool IsMainThread() const { return std::this_thread::get_id() == owner; }

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::thread::id owner;
};

}  // namespace engine
