/*
 * Turns input events into held state plus press and release edges, for keys, pointers, pads and
 * the actions bound to them. Apply sends an event to the handler for its device, and only one that
 * changed something reaches NoteDevice and the observer. Key and pad changes then recompute the
 * actions from the held keys and padAction. BeginFrame must run before a frame's events, since
 * edges pile up until it clears them, and ApplyGamepadToKeys after them.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Action = InputState::Action;

bool ValidSlot(int slot) { return slot >= 0 && slot < MaxGamepads; }

}  // namespace

InputState::InputState() {
    using B = GamepadButton;
    using S = StickDirection;
    auto set = [this](Action a, ActionBinding b) { bindings[static_cast<size_t>(a)] = std::move(b); };
    set(Action::Left, {{Key::A, Key::LeftArrow}, {B::DpadLeft}, S::Left});
    set(Action::Right, {{Key::D, Key::RightArrow}, {B::DpadRight}, S::Right});
    set(Action::Down, {{Key::S, Key::DownArrow}, {B::DpadDown}, S::Down});
    set(Action::Jump, {{Key::Space, Key::UpArrow}, {B::South}, S::None});
    set(Action::Fire, {{Key::F}, {B::West}, S::None});
    set(Action::Strike, {{Key::X}, {B::East, B::North}, S::None});
    set(Action::Pause, {{Key::Escape, Key::P}, {B::Start}, S::None});
}

// One bound button is enough; the stick is asked only when none is down. The comparisons are
// strict, so a deflection of exactly 0.5 does not count, and up is negative because y grows
// downwards.
bool InputState::PadAsks(const Gamepad& p, const ActionBinding& binding) const {
    for (GamepadButton b : binding.buttons)
        if (p.Button(b)) return true;
    switch (binding.stick) {
        case StickDirection::Left: return p.Axis(GamepadAxis::LeftX) < -StickDeadZone;
        case StickDirection::Right: return p.Axis(GamepadAxis::LeftX) > StickDeadZone;
        case StickDirection::Up: return p.Axis(GamepadAxis::LeftY) < -StickDeadZone;
        case StickDirection::Down: return p.Axis(GamepadAxis::LeftY) > StickDeadZone;
        case StickDirection::None: break;
    }
    return false;
}

void InputState::SetBinding(Action a, ActionBinding binding) {
    size_t i = static_cast<size_t>(a);
    if (i >= ActionCount) return;
    bindings[i] = std::move(binding);
    // Must come before RefreshActions, which starts from padAction and would otherwise still see
    // the old binding.
    RefreshPadActions();
    bool pressedBefore = actionPressed[i], releasedBefore = actionReleased[i];
    RefreshActions();
    actionPressed[i] = pressedBefore;  // a new binding is no press or release of its own
    actionReleased[i] = releasedBefore;
}

// Held state is left alone, so a key kept down across frames gives no second press edge.
void InputState::BeginFrame() {
    pressed.reset();
    released.reset();
    actionPressed.reset();
    actionReleased.reset();
    // A released pointer stays listed for the rest of its frame so that its release can be read,
    // and goes here.
    std::erase_if(pointers, [](const Pointer& p) { return !p.down; });
    for (Pointer& p : pointers) p.pressedThisFrame = p.releasedThisFrame = false;
}

void InputState::Apply(const InputEvent& event) {
    // Works on a copy so that the observer receives the cleaned axis value, the same one that was
    // stored.
    InputEvent e = event;
    bool changed = false;
    switch (e.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            changed = ApplyKey(e.key, e.type == InputEvent::Type::KeyDown);
            break;
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
            changed = ApplyPointer(e);
            break;
        default:
            // Runs before the change test: 1.7 becomes 1, and NaN becomes 0. NaN never equals
            // itself, so storing it would make each repeat look like a change.
            if (e.type == InputEvent::Type::GamepadAxis)
                e.value = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
            changed = ApplyGamepad(e);
            break;
    }
    if (!changed) return;
    NoteDevice(e);
    if (observer) observer(e);
}

void InputState::NoteDevice(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::KeyDown: lastDevice = Device::Keyboard; break;
        case InputEvent::Type::PointerDown: lastDevice = e.id == MousePointerId ? Device::Mouse : Device::Touch; break;
        case InputEvent::Type::GamepadButtonDown: lastDevice = Device::Gamepad; break;
        case InputEvent::Type::GamepadAxis:
            // Holds for triggers as well as sticks: 0.3 leaves the last device as it was, 0.6
            // makes it the gamepad.
            if (std::fabs(e.value) > StickDeadZone) lastDevice = Device::Gamepad;
            break;
        default: break;
    }
}

bool InputState::ApplyKey(Key key, bool down) {
    size_t i = Index(key);
    if (key == Key::None || i >= KeyCount || keyboardHeld[i] == down) return false;
    keyboardHeld[i] = down;
    // Merges both sources, so letting go of a key that a pad still holds gives no release edge.
    SetHeldKeys(keyboardHeld | padHeld);
    return true;
}

// Edges are added to those already there, not replaced. When F goes down and up within one frame,
// the first call sets pressed and the second sets released, and both remain although F is no
// longer held.
void InputState::SetHeldKeys(const std::bitset<KeyCount>& now) {
    pressed |= now & ~held;
    released |= held & ~now;
    held = now;
    RefreshActions();
}

bool InputState::ApplyPointer(const InputEvent& e) {
    if (e.id < 0 || e.id > MaxPointerId || !std::isfinite(e.position.x) || !std::isfinite(e.position.y))
        return false;
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == e.id; });
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            if (it == pointers.end()) {
                pointers.push_back(Pointer{e.id, e.position, true, true, false});
            } else {
                // A repeated press at the same place is dropped; at a new place it only moves the
                // pointer, with no new press edge.
                if (it->down && it->position == e.position) return false;
                if (!it->down) it->pressedThisFrame = true;  // released and pressed again in one frame
                it->down = true;
                it->position = e.position;
            }
            return true;
        case InputEvent::Type::PointerMove:
            if (it == pointers.end() || !it->down || it->position == e.position) return false;
            it->position = e.position;
            return true;
        case InputEvent::Type::PointerUp:
            if (it == pointers.end() || !it->down) return false;
            it->down = false;
            it->releasedThisFrame = true;
            it->position = e.position;
            return true;
        default:
            return false;
    }
}

bool InputState::ApplyGamepad(const InputEvent& e) {
    if (!ValidSlot(e.id)) return false;
    // Points into pads, so it must not be used once the connect or disconnect case has changed
    // that vector.
    Gamepad* pad = MutableGamepad(e.id);
    switch (e.type) {
        case InputEvent::Type::GamepadConnect:
            if (pad) return false;
            pads.push_back(Gamepad{e.id});
            break;
        case InputEvent::Type::GamepadDisconnect:
            if (!pad) return false;
            // The pad's buttons and axes go with it, so the refresh below drops what it alone was
            // asking for.
            std::erase_if(pads, [&](const Gamepad& p) { return p.id == e.id; });
            break;
        case InputEvent::Type::GamepadButtonDown:
        case InputEvent::Type::GamepadButtonUp: {
            bool down = e.type == InputEvent::Type::GamepadButtonDown;
            auto b = static_cast<size_t>(e.button);
            if (!pad || b >= GamepadButtonCount || pad->buttons[b] == down) return false;
            pad->buttons[b] = down;
            break;
        }
        case InputEvent::Type::GamepadAxis: {
            auto a = static_cast<size_t>(e.axis);
            if (!pad || a >= GamepadAxisCount || pad->axes[a] == e.value) return false;
            pad->axes[a] = e.value;
            break;
        }
        default:
            return false;
    }
    RefreshPadActions();
    RefreshActions();
    return true;
}

void InputState::RefreshPadActions() {
    padAction.reset();
    for (const Gamepad& p : pads)
        for (size_t a = 0; a < ActionCount; ++a)
            if (PadAsks(p, bindings[a])) padAction[a] = true;
}

// Rebuilds every action from scratch, then compares with the previous set to find edges. With A
// held, pushing the stick left keeps Left set in both, so no second press appears.
void InputState::RefreshActions() {
    std::bitset<ActionCount> now = padAction;
    for (size_t a = 0; a < ActionCount; ++a)
        for (Key k : ActionKeys(static_cast<Action>(a)))
            if (held[Index(k)]) now[a] = true;
    actionPressed |= now & ~actionHeld;
    actionReleased |= actionHeld & ~now;
    actionHeld = now;
}

// Goes around Apply, so fed keys reach neither the observer nor NoteDevice. An action without keys
// feeds nothing. Once a pad lets go, the key it fed keeps the action held until the next call
// here.
void InputState::ApplyGamepadToKeys() {
    std::bitset<KeyCount> fed;
    for (size_t a = 0; a < ActionCount; ++a)
        if (padAction[a] && !bindings[a].keys.empty()) fed[Index(bindings[a].keys.front())] = true;
    if (fed == padHeld) return;
    padHeld = fed;
    SetHeldKeys(keyboardHeld | padHeld);
}

// The result points into the vector, so it may dangle after the next event or BeginFrame.
const Pointer* InputState::FindPointer(int id) const {
    for (const Pointer& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

const Gamepad* InputState::FindGamepad(int slot) const {
    for (const Gamepad& p : pads)
        if (p.id == slot) return &p;
    return nullptr;
}

Gamepad* InputState::MutableGamepad(int slot) {
    // Casting const away is sound because this method is not const, so the pads themselves are
    // modifiable.
    return const_cast<Gamepad*>(FindGamepad(slot));
}

}  // namespace engine
