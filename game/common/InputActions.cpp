/*
 * Keeps the run's action table and answers input queries from it. Held, Pressed and Released all
 * go through Input(), which first copies the table into the runtime's input state if that state
 * has not received it yet, so no separate setup call is needed.
 */
#include "game/common/InputActions.h"

#include "engine/scene/Runtime.h"

namespace game {

using engine::GamepadButton;
using engine::Key;
using engine::StickDirection;

std::vector<ActionEntry> InputActions::Defaults() {
    return {
        {Action::Left, "left", {{Key::A, Key::LeftArrow}, {GamepadButton::DpadLeft}, StickDirection::Left}},
        {Action::Right, "right", {{Key::D, Key::RightArrow}, {GamepadButton::DpadRight}, StickDirection::Right}},
        {Action::Down, "down", {{Key::S, Key::DownArrow}, {GamepadButton::DpadDown}, StickDirection::Down}},
        {Action::Jump, "jump", {{Key::Space, Key::UpArrow}, {GamepadButton::South}, StickDirection::None}},
        {Action::Fire, "fire", {{Key::F}, {GamepadButton::West}, StickDirection::None}},
        {Action::Strike, "strike", {{Key::X}, {GamepadButton::East, GamepadButton::North}, StickDirection::None}},
        {Action::Pause, "pause", {{Key::Escape, Key::P}, {GamepadButton::Start}, StickDirection::None}},
    };
}

InputActions& InputActions::Of(engine::Runtime& runtime) { return runtime.Ctx().Get<InputActions>(runtime); }

// The pointer refers into entries, so it also sees later rebinds; an unknown name gives null.
const ActionEntry* InputActions::Find(std::string_view name) const {
    for (const ActionEntry& e : entries)
        if (name == e.name) return &e;
    return nullptr;
}

void InputActions::Rebind(Action action, engine::ActionBinding binding) {
    for (ActionEntry& e : entries)
        if (e.action == action) e.binding = std::move(binding);
    // Forgetting the last target makes Input() see the state as new and push the whole table
    // again, now with the changed binding.
    appliedTo = nullptr;
    Input();
}

engine::InputState* InputActions::Input() const {
    engine::InputState* input = runtime.input;
    // Compared by address: a different input state set on the runtime gets the bindings at its
    // first query.
    if (input && input != appliedTo) {
        for (const ActionEntry& e : entries) input->SetBinding(e.action, e.binding);
        appliedTo = input;
    }
    return input;
}

bool InputActions::Held(Action a) const {
    const engine::InputState* input = Input();
    return input && input->GetAction(a);
}

bool InputActions::Pressed(Action a) const {
    const engine::InputState* input = Input();
    return input && input->GetActionDown(a);
}

bool InputActions::Released(Action a) const {
    const engine::InputState* input = Input();
    return input && input->GetActionUp(a);
}

}  // namespace game
