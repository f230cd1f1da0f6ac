#pragma once
// A behaviour attached to a scene object. The engine calls its lifecycle hooks in the frame order of the
// design; author-set fields and callable methods are declared once in Describe().
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sequence.h"

#include <string>
#include <string_view>

namespace engine {

class Collider;
class Describer;
class Runtime;
class Scene;
class SceneObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    /// Once, when the object is first active.
    virtual void Awake() {}
    /// Right after Awake, and on every later activation.
    virtual void OnEnable() {}
    /// Once, before the first Update, after every object of the scene load was created.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Before the component is removed with its object.
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// Every frame a trigger overlap lasts. Types without one of their own are not called again.
    virtual void OnTriggerStay(Collider& /*other*/) { noTriggerStay = true; }
    virtual void OnTriggerExit(Collider& /*other*/) {}

    /// Author-set fields and parameterless methods callable by name.
    virtual void Describe(Describer& /*d*/) {}

    /// The registered type name (set when created through the registry or AddComponent).
    const std::string& TypeName() const { return typeName; }

    SceneObject& GameObject() const { return *owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Runtime& GetRuntime() const;
    const Clock& Time() const;

    /// Enabled components get Update, LateUpdate and OnEnable/OnDisable when their object is active.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    /// A component of type T on an active object of the scene, or null.
    template <class T> T* FindObjectOfType() const;

    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId sequence);
    void StopAllSequences();

    /// Calls a method by its described name after `delay` seconds of game time.
    void Invoke(std::string method, float delay);
    void CancelInvoke(std::string_view method = {});
    bool IsInvoking(std::string_view method = {}) const;

    /// Calls the described method `name`; false when this type has none.
    bool CallMethod(std::string_view name);

private:
    friend class SceneObject;
    friend class Scene;
    friend class PhysicsWorld;
    SceneObject* owner = nullptr;
    std::string typeName;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool noTriggerStay = false;  ///< the base OnTriggerStay ran: the type has none
};

}  // namespace engine
// Template members are defined in SceneObject.h and Scene.h; include engine/scene/Scene.h to use them.
