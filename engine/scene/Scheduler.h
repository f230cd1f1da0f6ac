#pragma once
// Runs timed sequences, timed calls by method name and delayed destroys, each owned by a component.
#include "engine/core/Clock.h"
#include "engine/scene/Object.h"
#include "engine/scene/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Component;
class SceneObject;

using SequenceId = uint64_t;

class Scheduler {
public:
    explicit Scheduler(const Clock& gameClock) : clock(gameClock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs `sequence` at once up to its first wait; returns 0 when it finished without waiting.
    SequenceId Start(Component& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceId id) const;
    size_t RunningCount() const;

    /// Calls the method named `method` on `owner` after `delay` seconds of game time.
    void Invoke(Component& owner, std::string method, float delay);
    void CancelInvoke(const Component& owner, std::string_view method = {});
    bool IsInvoking(const Component& owner, std::string_view method = {}) const;

    /// Destroys `object` after `delay` seconds of game time.
    void DestroyLater(SceneObject& object, float delay);

    /// Resumes every sequence and fires every call that is due this frame.
    void RunDue();

private:
    struct Entry {
        SequenceId id;
        Ref<Component> owner;
        Sequence sequence;
        bool stopped = false;
    };
    struct TimedCall {
        Ref<Component> owner;
        std::string method;
        float dueAt;
        bool cancelled = false;
    };
    struct TimedDestroy {
        Ref<SceneObject> object;
        float dueAt;
    };

    void ArmWait(Sequence::promise_type& root);
    bool Due(const Sequence::promise_type& root) const;
    void Compact();

    const Clock& clock;
    std::vector<Entry> entries;
    std::vector<TimedCall> calls;
    std::vector<TimedDestroy> destroys;
    SequenceId nextId = 1;
    int running = 0;  // > 0 while RunDue walks the lists
};

}  // namespace engine
