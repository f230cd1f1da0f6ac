#pragma once
// A scene owns its objects and runs their lifecycle; one scene is active at a time (see Runtime).
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Runtime;
struct Template;

class Scene {
public:
    Scene(Runtime& runtime, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    Runtime& GetRuntime() const { return runtime; }

    /// A new object. While the scene runs it is alive at once (components added to it wake as they
    /// are added); loaders create objects dormant (`dormant` = true) and wake the tree with Awaken().
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool dormant = false);
    /// Brings a dormant tree to life: Awake and OnEnable on every active component, Start queued.
    void Awaken(SceneObject& root);
    /// The one way game code makes a copy of a template: live at a world position and rotation (under
    /// `parent` if given). A copy that cannot be made is one logged line naming the template and null;
    /// a null template makes nothing and logs nothing.
    SceneObject* Spawn(const Template* tmpl, Vector3 position, float rotation = 0, SceneObject* parent = nullptr);
    /// Wakes every dormant object (the scene becomes the running one).
    void Begin();
    bool Running() const { return running; }

    /// Finds a component of type T on an active object, in creation order.
    template <class T> T* FindObjectOfType() const {
        for (auto& o : objects) {
            if (o->destroyed || !o->ActiveInHierarchy()) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects)
            if (!o->destroyed && o->ActiveInHierarchy()) o->GetComponents<T>(out);
        return out;
    }
    /// The first active object with this tag, or null.
    SceneObject* FindWithTag(std::string_view tag) const;
    /// An object by "/"-separated path from a root object's name; inactive objects included.
    SceneObject* Find(std::string_view path) const;
    std::vector<SceneObject*> RootObjects() const;
    size_t ObjectCount() const { return objects.size(); }

    /// The system of type T, made on first use with T(Scene&).
    template <class T> T& GetSystem() {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        systems.push_back(std::make_unique<T>(*this));
        return static_cast<T&>(*systems.back());
    }
    template <class T> T* FindSystem() const {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Frame phases, called by the Runtime in this order.
    void RunStarts();
    void FixedStep();
    void Update();
    void LateUpdate();
    void Animate();
    void Render();
    void FlushDestroys();

    /// Removes the dormant objects made since the object count was `index` (a load that failed).
    void DiscardObjectsFrom(size_t index);

    /// Removes every object not kept across scenes (OnDisable, OnDestroy) and hands the kept ones over.
    std::vector<std::unique_ptr<SceneObject>> TearDown();
    void Adopt(std::vector<std::unique_ptr<SceneObject>> kept);
    /// Removes every object, the kept ones too, with OnDisable and OnDestroy (the end of the run).
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Component;
    /// The objects that may hold a component with an Update (or a LateUpdate) of its own, in the order of
    /// `objects`, so that a pass skips the many objects that have none (coins, ground) without changing
    /// the order of calls. An object leaves when every component on it was found to lack the hook.
    struct HookList {
        std::vector<SceneObject*> objects;
        std::vector<SceneObject*> joining;  // listed since the last pass; merged in before the next
    };
    enum Hook { kUpdateHook, kLateUpdateHook, kHookCount };
    static bool& ListedFlag(SceneObject& object, Hook hook);
    static bool LacksHook(const Component& c, Hook hook);
    void ListForHooks(SceneObject& object, const Component& added);
    void UnlistDestroyed();
    template <class Call> void ForEachRunningComponent(Hook hook, Call call);
    void RefreshActive(SceneObject& root);
    void Announce(SceneObject& object, bool active);
    void WakeComponent(Component& c);
    void QueueDestroy(SceneObject& object);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);
    void DestroyNow(const std::vector<SceneObject*>& subtree);

    Runtime& runtime;
    std::string name;
    int buildIndex;
    bool running = false;
    std::vector<std::unique_ptr<SceneObject>> objects;  // creation order
    std::vector<std::unique_ptr<SceneSystem>> systems;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<SceneObject*> pendingDestroys;
    bool destroyedSinceFlush = false;
    HookList hookLists[kHookCount];
    uint64_t nextCreationOrder = 0;
};

template <class T> T* Component::FindObjectOfType() const { return GetScene().FindObjectOfType<T>(); }

}  // namespace engine
