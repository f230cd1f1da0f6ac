#pragma once
// The game's actions and what feeds each (keys, pad buttons, the stick): one list, read by the player,
// the menus and everything else that reads input. It is data of the run, not constants, so that a
// remapping can write into it; whatever changes it is pushed into the input state at once.
#include "engine/input/InputState.h"

#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

using Action = engine::InputState::Action;

struct ActionEntry {
    Action action;
    const char* name;  ///< "left", "right", "down", "jump", "fire", "strike", "pause"
    engine::ActionBinding binding;
};

class InputActions {
public:
    /// Left: A, ←, d-pad left, stick left. Right: D, →, d-pad right, stick right. Down (drops through
    /// one-way platforms): S, ↓, d-pad down, stick down. Jump: Space, ↑, South. Fire: F, West.
    /// Strike: X, East, North. Pause: Escape, P, Start.
    static std::vector<ActionEntry> Defaults();

    /// The table of the run, made from the defaults on first use; the runtime's input state follows it
    /// (also an input state set on the runtime later).
    static InputActions& Of(engine::Runtime& runtime);

    explicit InputActions(engine::Runtime& runtime_) : runtime(runtime_), entries(Defaults()) {}

    const std::vector<ActionEntry>& Entries() const { return entries; }
    const ActionEntry* Find(std::string_view name) const;
    /// Replaces what feeds `action`.
    void Rebind(Action action, engine::ActionBinding binding);

    /// The action this frame, false without an input state.
    bool Held(Action a) const;
    bool Pressed(Action a) const;
    bool Released(Action a) const;

private:
    /// Pushes the table into the runtime's input state when that is new.
    engine::InputState* Input() const;

    engine::Runtime& runtime;
    std::vector<ActionEntry> entries;
    mutable engine::InputState* appliedTo = nullptr;
};

}  // namespace game
