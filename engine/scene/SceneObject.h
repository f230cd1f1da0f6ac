#pragma once
// A node of a scene: name, tag, layer, active flag, transform, components and children.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    /// Activation runs Awake/OnEnable (first time) or OnEnable; deactivation runs OnDisable and stops
    /// the sequences of every component below.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Marks this object and its children for removal at the end of the frame.
    void Destroy();
    /// Destroys after `delay` seconds of game time.
    void Destroy(float delay);
    bool IsDestroyed() const { return destroyed; }

    /// Keeps this (root) object when the scene is replaced.
    void DontDestroyOnLoad();
    bool KeptAcrossScenes() const { return keptAcrossScenes; }

    /// Adds a component made elsewhere (the registry, tests); it wakes at once when the object is active.
    Component* AddComponent(std::unique_ptr<Component> component, std::string typeName = {});
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (auto* c = t->Owner().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// A descendant by a "/"-separated path of names, or null.
    SceneObject* Find(std::string_view path) const;
    /// "Root/Child/This".
    std::string Path() const;

    /// Calls the described method `name` on every component that has one; returns how many did.
    int SendMessage(std::string_view method);

    void OnParentChanged();

private:
    friend class Scene;
    friend class Component;
    Scene* scene;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool destroyed = false;
    bool keptAcrossScenes = false;
    bool alive = false;              // woken by the scene (not a loader's dormant object)
    bool inHierarchyActive = false;  // last state announced to components
    uint64_t creationOrder = 0;      // rises with the scene's object list: orders the hook lists alike
    bool listedForUpdate = false;    // in the scene's Update list (or joining it)
    bool listedForLateUpdate = false;
};

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform.Children())
        if (auto* c = child->Owner().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T> void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform.Children()) child->Owner().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return owner->GetComponentInParent<T>(); }

}  // namespace engine
