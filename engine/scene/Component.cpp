/*
 * Gives a component its way to the object, scene and runtime it belongs to, and passes sequences
 * and delayed calls on to the runtime's scheduler. All of it goes through `owner`, which starts
 * null: SetEnabled, IsActiveAndEnabled and StartSequence check it, the other forwarding calls need
 * it set.
 */
#include "engine/scene/Component.h"

#include "engine/reflect/Describer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Scene& Component::GetScene() const { return owner->GetScene(); }
Runtime& Component::GetRuntime() const { return owner->GetScene().GetRuntime(); }
const Clock& Component::Time() const { return GetRuntime().clock; }

// Setting the current value again does nothing, so hooks do not run twice. On an inactive or
// destroyed object only the flag changes, without a hook.
void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner || !owner->alive || !owner->inHierarchyActive || owner->destroyed) return;
    if (value) {
        GetScene().WakeComponent(*this);
    } else {
        OnDisable();  // its sequences go on: only deactivating the object stops them
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->alive && owner->inHierarchyActive && !owner->destroyed;
}

SequenceId Component::StartSequence(Sequence sequence) {
    // An object that is not active cannot run sequences: they would stop at once anyway.
    if (!owner || !owner->alive || !owner->inHierarchyActive || owner->destroyed) return 0;
    return GetRuntime().scheduler.Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId sequence) { GetRuntime().scheduler.Stop(sequence); }
void Component::StopAllSequences() { GetRuntime().scheduler.StopAll(*this); }

void Component::Invoke(std::string method, float delay) { GetRuntime().scheduler.Invoke(*this, std::move(method), delay); }
void Component::CancelInvoke(std::string_view method) { GetRuntime().scheduler.CancelInvoke(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return GetRuntime().scheduler.IsInvoking(*this, method); }

// Describe is virtual, so the caller sees the methods the concrete type declares, then runs the
// match on this object.
bool Component::CallMethod(std::string_view name) {
    MethodCaller caller(name);
    Describe(caller);
    return caller.Call(*this);
}

}  // namespace engine
