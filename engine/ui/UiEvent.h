#pragma once
// An interface event (a button's press, release and click; a slider's value change): the bindings
// written in content, each an object path and a method name, plus listeners added in code.
//   "onClick": [{"object": "Menus/Pause", "method": "Open"}]
// Invoking calls the method on every component of the bound object that describes it (as SendMessage),
// then each listener, in the order they were added.
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

struct MethodBinding {
    /// A path from the scene's root objects; used when `object` was not resolved at load (bindings
    /// made in code) and looked up again at each call.
    std::string objectPath;
    std::string method;
    Ref<SceneObject> object;  ///< resolved when loaded from content
};

class UiEvent {
public:
    std::vector<MethodBinding> bindings;

    /// Adds a binding made in code; the object is found by path when the event fires.
    void Bind(std::string objectPath, std::string method) { bindings.push_back({std::move(objectPath), std::move(method), {}}); }
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    bool Empty() const { return bindings.empty() && listeners.empty(); }

    /// Calls every binding and listener. A binding whose object is gone or whose method no component
    /// describes logs one warning and is skipped; the others still run.
    void Invoke(Scene& scene) const;

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace engine
