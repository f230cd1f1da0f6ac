#pragma once
// A static event's listeners, which may join and leave from any thread while the event is raised on
// another. Joining and leaving replace the whole list under a short lock; raising takes the list as it
// stands and calls it outside the lock, so a listener may leave (or others join) while being called.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the token removes it again.
    int Add(Listener listener) {
        std::lock_guard lock(mutex);
        auto next = std::make_shared<Entries>(*entries);
        next->push_back({++lastToken, std::move(listener)});
        entries = std::move(next);
        return lastToken;
    }
    /// Removes the listener of `token` (an unknown token does nothing).
    void Remove(int token) {
        std::lock_guard lock(mutex);
        auto next = std::make_shared<Entries>();
        for (const auto& e : *entries)
            if (e.first != token) next->push_back(e);
        entries = std::move(next);
    }
    void Clear() {
        std::lock_guard lock(mutex);
        entries = std::make_shared<Entries>();
    }
    size_t Count() const { return Snapshot()->size(); }
    bool Empty() const { return Count() == 0; }

    /// Calls every listener that had joined when the call began.
    void Raise(Args... args) const {
        auto current = Snapshot();
        for (const auto& e : *current) e.second(args...);
    }

private:
    using Entries = std::vector<std::pair<int, Listener>>;
    std::shared_ptr<const Entries> Snapshot() const {
        std::lock_guard lock(mutex);
        return entries;
    }
    mutable std::mutex mutex;
    std::shared_ptr<const Entries> entries = std::make_shared<Entries>();
    int lastToken = 0;
};

}  // namespace engine
