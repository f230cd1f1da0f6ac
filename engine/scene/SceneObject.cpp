/*
 * Keeps an object's own state and hands what follows from a change to its scene. A new active flag
 * or parent is announced through RefreshActive, but only for an object that has woken and is not
 * destroyed; a dormant one just stores it. Removal is queued at the scene, or timed by the
 * scheduler when there is a delay.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& owner, std::string objectName)
    : name(std::move(objectName)), scene(&owner), transform(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (!t->Owner().activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    if (alive && !destroyed) scene->RefreshActive(*this);
}

void SceneObject::Destroy() {
    if (destroyed) return;
    scene->QueueDestroy(*this);
}

void SceneObject::Destroy(float delay) {
    if (delay <= 0) Destroy();
    else scene->GetRuntime().scheduler.DestroyLater(*this, delay);
}

void SceneObject::DontDestroyOnLoad() {
    if (transform.Parent()) transform.SetParent(nullptr, true);  // only root objects are kept
    keptAcrossScenes = true;
}

// Owner, name and hook lists are in place before WakeComponent, since a waking component may
// already use them.
Component* SceneObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
    Component* c = component.get();
    c->owner = this;
    c->typeName = typeName.empty() ? scene->GetRuntime().registry.NameOf(*c) : std::move(typeName);
    components.push_back(std::move(component));
    scene->ListForHooks(*this, *c);
    if (alive && inHierarchyActive) scene->WakeComponent(*c);
    return c;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    Transform* t = transform.Find(path);
    return t ? &t->Owner() : nullptr;
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) path = t->Owner().name + "/" + path;
    return path;
}

int SceneObject::SendMessage(std::string_view method) {
    int handled = 0;
    // Walks by index with a fresh size, because a called method may add components and so move the
    // vector's storage.
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->CallMethod(method)) ++handled;
    return handled;
}

// The new parent may be inactive where the old one was active, so the state is worked out again.
void SceneObject::OnParentChanged() {
    if (alive && !destroyed) scene->RefreshActive(*this);
}

}  // namespace engine
