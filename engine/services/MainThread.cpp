/*
 * Passes callbacks from posting threads to whichever thread calls RunQueued, through one vector
 * guarded by the mutex.
 */
#include "engine/services/MainThread.h"

namespace engine {

void MainThread::Post(std::function<void()> callback) {
    if (!callback) return;
    std::lock_guard lock(mutex);
    queue.push_back(std::move(callback));
}

void MainThread::RunQueued() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        due.swap(queue);
    }
    // The lock is released by now, so a callback can call Post without deadlock.
    for (auto& callback : due) callback();
}

size_t MainThread::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace engine
