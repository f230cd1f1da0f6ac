/*
 * Fires an interface event: the bindings first, each as a message to its object, then the
 * listeners added in code.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void UiEvent::Invoke(Scene& scene) const {
    // Indices, not iterators: a listener may add listeners to this very event.
    for (size_t i = 0; i < bindings.size(); ++i) {
        const MethodBinding& b = bindings[i];
        // A resolved reference wins over the path. The path is searched only without one, and an
        // empty path counts as no target.
        SceneObject* target = b.object ? b.object.Get() : (b.objectPath.empty() ? nullptr : scene.Find(b.objectPath));
        if (!target || target->IsDestroyed()) {
            Log::Warning("interface event: no object \"{}\" for method \"{}\"", Log::Escape(b.objectPath),
                         Log::Escape(b.method));
            continue;
        }
        if (target->SendMessage(b.method) == 0)
            Log::Warning("interface event: object \"{}\" has no method \"{}\"", Log::Escape(target->Path()),
                         Log::Escape(b.method));
    }
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]();
}

}  // namespace engine
