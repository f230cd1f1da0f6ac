#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Action = InputState::Action;

constexpr Key kLeftKeys[] = {Key::A, Key::LeftArrow};
constexpr Key kRightKeys[] = {Key::D, Key::RightArrow};
constexpr Key kDownKeys[] = {Key::S, Key::DownArrow};
constexpr Key kJumpKeys[] = {Key::Space, Key::UpArrow};
constexpr Key kFireKeys[] = {Key::F};
constexpr Key kStrikeKeys[] = {Key::X};
constexpr Key kPauseKeys[] = {Key::Escape, Key::P};

bool PadAsks(const Gamepad& p, Action a) {
    using B = GamepadButton;
    switch (a) {
        case Action::Left: return p.Button(B::DpadLeft) || p.Axis(GamepadAxis::LeftX) < -InputState::StickDeadZone;
        case Action::Right: return p.Button(B::DpadRight) || p.Axis(GamepadAxis::LeftX) > InputState::StickDeadZone;
        case Action::Down: return p.Button(B::DpadDown) || p.Axis(GamepadAxis::LeftY) > InputState::StickDeadZone;
        case Action::Jump: return p.Button(B::South);
        case Action::Fire: return p.Button(B::West);
        case Action::Strike: return p.Button(B::East) || p.Button(B::North);
        case Action::Pause: return p.Button(B::Start);
        case Action::Count: break;
    }
    return false;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < MaxGamepads; }

}  // namespace

std::span<const Key> InputState::ActionKeys(Action a) {
    switch (a) {
        case Action::Left: return kLeftKeys;
        case Action::Right: return kRightKeys;
        case Action::Down: return kDownKeys;
        case Action::Jump: return kJumpKeys;
        case Action::Fire: return kFireKeys;
        case Action::Strike: return kStrikeKeys;
        case Action::Pause: return kPauseKeys;
        case Action::Count: break;
    }
    return {};
}

void InputState::BeginFrame() {
    pressed.reset();
    released.reset();
    actionPressed.reset();
    actionReleased.reset();
    std::erase_if(pointers, [](const Pointer& p) { return !p.down; });
    for (Pointer& p : pointers) p.pressedThisFrame = p.releasedThisFrame = false;
}

void InputState::Apply(const InputEvent& event) {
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
            if (std::fabs(e.value) > StickDeadZone) lastDevice = Device::Gamepad;
            break;
        default: break;
    }
}

bool InputState::ApplyKey(Key key, bool down) {
    size_t i = Index(key);
    if (key == Key::None || i >= KeyCount || keyboardHeld[i] == down) return false;
    keyboardHeld[i] = down;
    SetHeldKeys(keyboardHeld | padHeld);
    return true;
}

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
    Gamepad* pad = MutableGamepad(e.id);
    switch (e.type) {
        case InputEvent::Type::GamepadConnect:
            if (pad) return false;
            pads.push_back(Gamepad{e.id});
            break;
        case InputEvent::Type::GamepadDisconnect:
            if (!pad) return false;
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
    padAction.reset();
    for (const Gamepad& p : pads)
        for (size_t a = 0; a < ActionCount; ++a)
            if (PadAsks(p, static_cast<Action>(a))) padAction[a] = true;
    RefreshActions();
    return true;
}

void InputState::RefreshActions() {
    std::bitset<ActionCount> now = padAction;
    for (size_t a = 0; a < ActionCount; ++a)
        for (Key k : ActionKeys(static_cast<Action>(a)))
            if (held[Index(k)]) now[a] = true;
    actionPressed |= now & ~actionHeld;
    actionReleased |= actionHeld & ~now;
    actionHeld = now;
}

void InputState::ApplyGamepadToKeys() {
    std::bitset<KeyCount> fed;
    for (size_t a = 0; a < ActionCount; ++a)
        if (padAction[a]) fed[Index(ActionKeys(static_cast<Action>(a)).front())] = true;
    if (fed == padHeld) return;
    padHeld = fed;
    SetHeldKeys(keyboardHeld | padHeld);
}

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
    return const_cast<Gamepad*>(FindGamepad(slot));
}

}  // namespace engine
