#pragma once
// The base of objects that react to the touch dispatcher (TouchPadS): it sends each event to every
// message target on the object whose collider is under the touch. Listeners join an event with +=.
#include "game/common/EngineTypes.h"
#include "game/rewards/TouchPadEventArgs.h"

#include <functional>
#include <vector>

namespace game {

class TouchPadEvent {
public:
    using Listener = std::function<void(const TouchPadEventArgs&)>;
    TouchPadEvent& operator+=(Listener listener) {
        listeners.push_back(std::move(listener));
        return *this;
    }
    void Raise(const TouchPadEventArgs& args) const {
        // A copy: a listener may add listeners.
        auto current = listeners;
        for (auto& l : current) l(args);
    }
    void Clear() { listeners.clear(); }

private:
    std::vector<Listener> listeners;
};

class TouchPadMessageTarget : public Component {
public:
    TouchPadEvent PointerDownEvent, DragBeginEvent, DragEnterEvent, DragExitEvent, DragDropEvent, PointerUpEvent,
        DragEvent;

    void Describe(Describer&) override {}
};

}  // namespace game
