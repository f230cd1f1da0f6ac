/*
 * Carries objects from dormant to alive to destroyed and calls their components' callbacks in
 * creation order. Waking goes from Awaken through Announce to WakeComponent, which queues Start
 * for the next RunStarts; only started components get Update and LateUpdate, through lists of the
 * objects that may need them. Destroying marks a subtree at once but deletes it in FlushDestroys,
 * so plain pointers gathered during a phase stay valid through its callbacks. Callbacks may create
 * objects and components, so loops that run them count by index and read the size again.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace engine {

Scene::Scene(Runtime& rt, std::string sceneName, int index) : runtime(rt), name(std::move(sceneName)), buildIndex(index) {}

Scene::~Scene() {
    // Whatever is left goes without callbacks: the runtime tears scenes down before deleting them.
    systems.clear();
    // Objects go after the systems, so a system's destructor can still reach them.
    objects.clear();
}

SceneObject* Scene::CreateObject(std::string objectName, SceneObject* parent, bool dormant) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(objectName)));
    SceneObject* o = objects.back().get();
    o->creationOrder = nextCreationOrder++;
    if (parent) o->transform.SetParent(&parent->transform, false);
    if (running && !dormant) Awaken(*o);
    return o;
}

// Appends each parent before its children, the order that Awaken and RefreshActive depend on.
void Scene::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.transform.Children().size(); ++i)
        CollectSubtree(root.transform.Children()[i]->Owner(), out);
}

SceneObject* Scene::Spawn(const Template* tmpl, Vector3 position, float rotation, SceneObject* parent) {
    if (!tmpl) return nullptr;
    auto copy = SceneLoader::Instantiate(*this, *tmpl, position, rotation, parent);
    if (!copy) {
        Log::Error("cannot create a copy of {}: {}", Log::Escape(tmpl->path), copy.Error());
        return nullptr;
    }
    return copy.Value();
}

void Scene::Awaken(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // The whole tree is marked before the first callback, since RefreshActive passes over objects
    // that are not alive and would miss one that an early Awake switches on or off.
    for (SceneObject* o : subtree) o->alive = true;
    // Top-down: below the root an object is active in the hierarchy when it is active itself and its
    // parent (woken before it, and kept up to date should a callback deactivate it) is, so a deep tree
    // wakes without walking up from every object.
    for (SceneObject* o : subtree) {
        // An earlier callback may have destroyed this object or already woken it through
        // RefreshActive.
        if (o->destroyed || o->inHierarchyActive) continue;
        const Transform* parent = o->transform.Parent();
        // The root's ancestors lie outside the subtree, and an object that a callback detached has
        // no parent flag to read, so these two cases ask for the full answer.
        bool active = o == &root || !parent ? o->ActiveInHierarchy()
                                            : o->activeSelf && parent->Owner().inHierarchyActive;
        if (active) Announce(*o, true);
    }
}

void Scene::Begin() {
    // Set before any Awake, so that objects created by callbacks are woken by CreateObject itself.
    running = true;
    // Roots in creation order; every dormant tree wakes.
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i].get();
        // Adopted objects are already alive and are passed over, so they get no second Awake.
        if (!o->alive && !o->transform.Parent()) Awaken(*o);
    }
}

// Awake runs once in a component's life, OnEnable at each activation, and Start is queued once. An
// object switched off and on before its first Start gets OnEnable twice but keeps a single queue
// entry, because startQueued stays set.
void Scene::WakeComponent(Component& c) {
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
        if (!c.owner->inHierarchyActive || c.owner->destroyed) return;  // Awake may deactivate its object
    }
    if (!c.enabled) return;
    c.OnEnable();
    if (!c.started && !c.startQueued) {
        c.startQueued = true;
        // Queued as a handle, which reads as null if the component is deleted before its Start.
        pendingStarts.emplace_back(&c);
    }
}

void Scene::Announce(SceneObject& o, bool active) {
    // Set before the callbacks, so that they see the new state and a nested change is compared
    // with it.
    o.inHierarchyActive = active;
    if (active) {
        for (size_t i = 0; i < o.components.size(); ++i) {
            // A callback may switch the object off part-way; components not reached yet get their
            // Awake at the next activation.
            if (!o.inHierarchyActive || o.destroyed) break;
            WakeComponent(*o.components[i]);
        }
    } else {
        for (size_t i = 0; i < o.components.size(); ++i) {
            Component& c = *o.components[i];
            if (c.awoken && c.enabled) c.OnDisable();
            runtime.scheduler.StopAll(c);
        }
    }
}

// Compares each object's real state with the one last announced, so only changes cause callbacks:
// switching off a parent says nothing to a child that was already inactive.
void Scene::RefreshActive(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree) {
        if (!o->alive || o->destroyed) continue;
        bool now = o->ActiveInHierarchy();
        if (now != o->inHierarchyActive) Announce(*o, now);
    }
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects)
        if (!o->destroyed && o->tag == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

// For "/UI/Panel/Title" the leading slash is dropped, "UI" is matched against root names and
// "Panel/Title" is searched below that root.
SceneObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& o : objects) {
        if (o->destroyed || o->transform.Parent() || o->name != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        // Roots may share a name, so a root without the rest of the path does not end the search.
        if (SceneObject* found = o->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& o : objects)
        if (!o->destroyed && !o->transform.Parent()) roots.push_back(o.get());
    return roots;
}

void Scene::RunStarts() {
    // New entries (objects made inside Start) are taken in the same pass.
    std::vector<Ref<Component>> waiting;
    for (size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* c = pendingStarts[i].Get();
        if (!c || c->started) continue;
        if (!c->IsActiveAndEnabled()) {
            // Waits with startQueued still set, so a later activation does not queue it a second
            // time.
            waiting.push_back(pendingStarts[i]);
            continue;
        }
        // Marked before the call, so that switching the object off and on inside Start cannot
        // queue it again.
        c->started = true;
        c->startQueued = false;
        c->Start();
    }
    pendingStarts = std::move(waiting);
}

void Scene::FixedStep() {
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->FixedStep();
}

void Scene::Update() {
    ForEachRunningComponent(kUpdateHook, [](Component& c) { c.Update(); });
}

void Scene::LateUpdate() {
    ForEachRunningComponent(kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
}

// The flag covers both `objects` and `joining` of a list, which keeps an object from being entered
// twice.
bool& Scene::ListedFlag(SceneObject& o, Hook hook) {
    return hook == kUpdateHook ? o.listedForUpdate : o.listedForLateUpdate;
}

bool Scene::LacksHook(const Component& c, Hook hook) { return hook == kUpdateHook ? c.noUpdate : c.noLateUpdate; }

// Must see each component added to an object: one that may have the hook brings back an object
// that had left the list.
void Scene::ListForHooks(SceneObject& o, const Component& added) {
    for (int h = 0; h < kHookCount; ++h) {
        Hook hook = static_cast<Hook>(h);
        bool& listed = ListedFlag(o, hook);
        if (listed || LacksHook(added, hook)) continue;
        listed = true;
        hookLists[h].joining.push_back(&o);
    }
}

template <class Call> void Scene::ForEachRunningComponent(Hook hook, Call call) {
    HookList& list = hookLists[hook];
    if (!list.joining.empty()) {
        // Objects that joined since the last pass (new ones, or old ones given a component) go in at their
        // place in creation order. Those joining during this pass wait: their components have not started.
        auto byOrder = [](const SceneObject* a, const SceneObject* b) { return a->creationOrder < b->creationOrder; };
        std::sort(list.joining.begin(), list.joining.end(), byOrder);
        size_t middle = list.objects.size();
        list.objects.insert(list.objects.end(), list.joining.begin(), list.joining.end());
        list.joining.clear();
        // With orders 1, 4, 9 listed and 7, 3 joining, the sorted tail gives 1, 4, 9, 3, 7; as 3
        // comes before 9, the halves are merged into 1, 3, 4, 7, 9. Newcomers 10 and 12 would
        // already be in place and skip the merge.
        if (middle > 0 && byOrder(list.objects[middle], list.objects[middle - 1]))
            std::inplace_merge(list.objects.begin(), list.objects.begin() + static_cast<std::ptrdiff_t>(middle),
                               list.objects.end(), byOrder);
    }
    // An object that goes inactive or is destroyed part-way stops getting calls at once. The list is only
    // written here (callbacks add to `joining`), so it is compacted in place as the pass goes.
    size_t count = list.objects.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        SceneObject* o = list.objects[i];
        bool stays = !o->destroyed;
        // An inactive object stays listed without calls, ready for when it is active again.
        if (stays && o->inHierarchyActive) {
            bool mayHaveHook = false;
            // The size is read each time because a call may add a component. The object still
            // counts as listed then, so ListForHooks does nothing and this loop has to notice the
            // new hook.
            for (size_t k = 0; k < o->components.size(); ++k) {
                Component& c = *o->components[k];
                if (c.started && c.enabled) call(c);
                if (!LacksHook(c, hook)) mayHaveHook = true;  // read after the call: a first call tells
                if (!o->inHierarchyActive || o->destroyed) {
                    mayHaveHook = true;  // the rest were not looked at
                    break;
                }
            }
            stays = mayHaveHook && !o->destroyed;
        }
        // `kept` never passes `i`, so no unread entry is overwritten. Clearing the flag lets the
        // object be listed again later.
        if (stays) list.objects[kept++] = o;
        else ListedFlag(*o, hook) = false;
    }
    list.objects.resize(kept);
}

// The lists hold plain pointers, so this must run before the objects are erased.
void Scene::UnlistDestroyed() {
    auto destroyed = [](const SceneObject* o) { return o->destroyed; };
    for (HookList& list : hookLists) {
        list.objects.erase(std::remove_if(list.objects.begin(), list.objects.end(), destroyed), list.objects.end());
        list.joining.erase(std::remove_if(list.joining.begin(), list.joining.end(), destroyed), list.joining.end());
    }
}

void Scene::Animate() {
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Animate();
}

void Scene::Render() {
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Render();
}

// The whole subtree is marked at once, so lookups skip it from here on, but only its root is
// queued; the flush collects the rest.
void Scene::QueueDestroy(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) o->destroyed = true;
    pendingDestroys.push_back(&object);
    destroyedSinceFlush = true;
}

// Two passes: every OnDisable in the subtree comes before the first OnDestroy. Objects already
// inactive get no OnDisable here, and nothing is deleted yet.
void Scene::DestroyNow(const std::vector<SceneObject*>& subtree) {
    for (SceneObject* o : subtree) {
        if (o->inHierarchyActive) {
            for (auto& c : o->components)
                if (c->awoken && c->enabled) c->OnDisable();
            o->inHierarchyActive = false;
        }
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->components) {
            if (c->awoken) c->OnDestroy();
            runtime.scheduler.StopAll(*c);
        }
    }
}

void Scene::FlushDestroys() {
    // OnDestroy may destroy more objects: keep going until nothing is pending.
    while (!pendingDestroys.empty()) {
        std::vector<SceneObject*> roots;
        // Swapped out so that destroys queued by OnDestroy go into an empty list and are taken by
        // the next round.
        roots.swap(pendingDestroys);
        for (SceneObject* root : roots) {
            std::vector<SceneObject*> subtree;
            CollectSubtree(*root, subtree);
            DestroyNow(subtree);
            // Detached from a parent that may live on. It also keeps a child queued before its
            // parent from being collected again with the parent's subtree.
            root->transform.SetParent(nullptr, false);
        }
    }
    if (!destroyedSinceFlush) return;  // most frames: nothing to remove from the many objects
    destroyedSinceFlush = false;
    UnlistDestroyed();
    // A stable partition, because the survivors must stay in creation order for lookups and hook
    // lists.
    auto removed = std::stable_partition(objects.begin(), objects.end(), [](auto& o) { return !o->destroyed; });
    // Free children before parents is not needed: transforms only point into objects destroyed together.
    objects.erase(removed, objects.end());
}

void Scene::DiscardObjectsFrom(size_t index) {
    for (size_t i = index; i < objects.size(); ++i) {
        SceneObject* o = objects[i].get();
        o->destroyed = true;
        // Only links to surviving parents are cut. From index 10, object 10 under object 3 is
        // detached, while object 11 under object 10 is not, as its parent is already marked.
        if (o->transform.Parent() && !o->transform.Parent()->Owner().destroyed) o->transform.SetParent(nullptr, false);
    }
    UnlistDestroyed();
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(index), objects.end());
}

std::vector<std::unique_ptr<SceneObject>> Scene::TearDown() {
    std::vector<std::unique_ptr<SceneObject>> kept;
    std::vector<SceneObject*> doomed;
    // Only a root's keptAcrossScenes counts: children stay or go with their root. All doomed roots
    // are marked before the first callback, so lookups made there no longer return them.
    for (auto& o : objects)
        if (!o->keptAcrossScenes && !o->transform.Parent() && !o->destroyed) {
            o->destroyed = true;
            doomed.push_back(o.get());
        }
    destroyedSinceFlush = true;
    for (SceneObject* root : doomed) {
        std::vector<SceneObject*> subtree;
        CollectSubtree(*root, subtree);
        for (SceneObject* o : subtree) o->destroyed = true;
        DestroyNow(subtree);
    }
    FlushDestroys();
    for (auto& o : objects) kept.push_back(std::move(o));
    objects.clear();
    pendingStarts.clear();
    for (HookList& list : hookLists) {
        list.objects.clear();
        list.joining.clear();
    }
    // The lists are now empty; a flag left set would make Adopt's ListForHooks skip the object,
    // and it would get no more updates.
    for (auto& o : kept) o->listedForUpdate = o->listedForLateUpdate = false;
    return kept;
}

void Scene::DestroyAll() {
    // With no object kept, TearDown treats every root as doomed.
    for (auto& o : objects) o->keptAcrossScenes = false;
    TearDown();
}

void Scene::Adopt(std::vector<std::unique_ptr<SceneObject>> kept) {
    std::vector<SceneObject*> subtree;
    for (auto& o : kept) {
        if (!o->transform.Parent()) CollectSubtree(*o, subtree);
        // Numbered anew from this scene's counter to match the position in `objects`: after 40
        // built objects with orders 0 to 39, the first kept one gets 40.
        o->creationOrder = nextCreationOrder++;
        for (auto& c : o->components) ListForHooks(*o, *c);
        objects.push_back(std::move(o));
    }
    // Children need the new scene pointer as well as roots. The collected pointers are still good,
    // since moving the owning pointers does not move the objects.
    for (SceneObject* o : subtree) o->scene = this;
}

}  // namespace engine
