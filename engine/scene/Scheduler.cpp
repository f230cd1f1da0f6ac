/*
 * Drives coroutines, timed method calls and delayed destroys from the game clock. A sequence may
 * await others, and they all share the outermost promise as root, which holds the wait and, as
 * leaf, the innermost waiting handle. Start runs a sequence to its first wait, ArmWait turns that
 * into a due time, and RunDue resumes the leaf once it is reached. Stopping only marks an entry;
 * Compact erases marked ones, and Stop and StopAll hold it back while `running` is above zero.
 */
#include "engine/scene/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    // Game code throws nothing; should something escape, end this sequence instead of the game.
    Log::Error("a timed sequence ended with an exception");
    // A parent awaiting this sequence goes on as if it had ended normally.
    done = true;
}

void Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.done = true;
    // Run inline by the parent's co_await: it sees `done` and carries on itself. Otherwise the parent waited
    // on this child and continues now. The parent may destroy this frame: nothing of it is touched after.
    if (p.startedInline || !p.continuation) return;
    std::coroutine_handle<> parent = p.continuation;
    parent.resume();
}

bool Sequence::StartInside(promise_type* root, std::coroutine_handle<> parent) noexcept {
    auto& child = handle.promise();
    child.root = root;
    child.continuation = parent;
    // While this is set, the child's final awaiter leaves the parent alone; otherwise a child that
    // ends at once would resume it there and again through the false returned below. Once the
    // child has really waited, the flag is cleared so that its end does resume the parent.
    child.startedInline = true;
    root->leaf = handle;
    handle.resume();
    if (child.done) return false;  // ended without waiting: the parent resumes at once
    child.startedInline = false;
    return true;
}

// The awaiting coroutine may be nested, so the wait is noted on the root, where the scheduler
// looks for it.
void Wait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    auto* root = h.promise().root;
    root->leaf = h;
    root->waitSeconds = seconds;
    root->realTime = false;
}

void WaitRealtime::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    auto* root = h.promise().root;
    root->leaf = h;
    root->waitSeconds = seconds;
    root->realTime = true;
}

Scheduler::~Scheduler() = default;

void Scheduler::ArmWait(Sequence::promise_type& root) {
    root.resumeAt = (root.realTime ? clock.unscaledTime : clock.time) + root.waitSeconds;
    root.suspendFrame = clock.frameCount;
}

bool Scheduler::Due(const Sequence::promise_type& root) const {
    // Even a wait of zero lasts until a later frame.
    if (clock.frameCount <= root.suspendFrame) return false;
    float now = root.realTime ? clock.unscaledTime : clock.time;
    if (root.waitSeconds <= 0) return true;
    // The slack absorbs float rounding: a wait of 0.5 armed at 10.0 is due at 10.5 and passes from
    // about 10.4999.
    return now + 1e-4f >= root.resumeAt;
}

SequenceId Scheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.Valid() || sequence.Done()) return 0;
    SequenceId id = nextId++;
    // The handle is kept apart from the entry: a running sequence may start others, and the
    // growing vector then moves its entries but not the coroutine frame.
    auto handle = sequence.handle;
    entries.push_back(Entry{id, Ref<Component>(&owner), std::move(sequence)});
    ++running;
    handle.resume();
    --running;
    auto& root = handle.promise();
    if (root.done) {
        Stop(id);
        return 0;
    }
    ArmWait(root);
    return id;
}

void Scheduler::Stop(SequenceId id) {
    for (auto& e : entries)
        if (e.id == id) e.stopped = true;
    if (running == 0) Compact();
}

void Scheduler::StopAll(const Component& owner) {
    // Entries whose owner is gone are swept along.
    for (auto& e : entries)
        if (e.owner.Get() == &owner || !e.owner) e.stopped = true;
    if (running == 0) Compact();
}

bool Scheduler::IsRunning(SequenceId id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.stopped && !e.sequence.Done(); });
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(),
                                             [](const Entry& e) { return !e.stopped && !e.sequence.Done(); }));
}

void Scheduler::Invoke(Component& owner, std::string method, float delay) {
    calls.push_back(TimedCall{Ref<Component>(&owner), std::move(method), clock.time + std::max(0.0f, delay)});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view method) {
    // An empty method name matches all of the owner's calls. They are only marked, as RunDue may
    // be walking the list.
    for (auto& c : calls)
        if (c.owner.Get() == &owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(calls.begin(), calls.end(), [&](const TimedCall& c) {
        return !c.cancelled && c.owner.Get() == &owner && (method.empty() || c.method == method);
    });
}

void Scheduler::DestroyLater(SceneObject& object, float delay) {
    destroys.push_back(TimedDestroy{Ref<SceneObject>(&object), clock.time + std::max(0.0f, delay)});
}

void Scheduler::RunDue() {
    ++running;
    // Walk by index: what runs may start new entries, which wait for the next frame.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].stopped) continue;
        if (!entries[i].owner) {
            entries[i].stopped = true;
            continue;
        }
        auto handle = entries[i].sequence.handle;
        auto& root = handle.promise();
        if (root.done || !Due(root)) continue;
        // When the leaf ends, its parents continue within this same call, so the root may be done
        // on return.
        root.leaf.resume();
        if (root.done) entries[i].stopped = true;
        else ArmWait(root);
    }

    // Counted after the sequences ran: a call they queued with no delay fires in this pass, while
    // one queued by another timed call waits for the next.
    size_t callCount = calls.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls[i].cancelled || clock.time + 1e-4f < calls[i].dueAt) continue;
        // Marked before the call, so the method can queue itself again and IsInvoking reports only
        // the new one.
        calls[i].cancelled = true;
        Component* target = calls[i].owner.Get();
        std::string method = calls[i].method;
        if (target && !target->CallMethod(method))
            Log::Warning("timed call: {} has no method \"{}\"", target->TypeName(), Log::Escape(method));
    }

    size_t destroyCount = destroys.size();
    for (size_t i = 0; i < destroyCount; ++i) {
        if (clock.time + 1e-4f < destroys[i].dueAt) continue;
        if (SceneObject* o = destroys[i].object.Get()) o->Destroy();
        destroys[i].object.Reset();
    }
    --running;
    Compact();
}

void Scheduler::Compact() {
    // Frames are destroyed only here, never while one of them is running.
    std::vector<Sequence> finished;
    // Sequences are moved out first and destroyed last, when the lists are whole again, since
    // destructors of a frame's locals may call back into the scheduler.
    for (auto& e : entries)
        if (e.stopped) finished.push_back(std::move(e.sequence));
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.stopped; }),
                  entries.end());
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const TimedCall& c) { return c.cancelled || !c.owner; }),
                calls.end());
    destroys.erase(std::remove_if(destroys.begin(), destroys.end(), [](const TimedDestroy& d) { return !d.object; }),
                   destroys.end());
    finished.clear();
}

}  // namespace engine
