#pragma once
// What the player is doing this frame: keys, pointers (the mouse and each finger on its own) and
// gamepads, with edges ("pressed this frame", "released this frame") that survive a press and release
// inside one frame. Backends and replays feed it events; game code only reads it.
#include <array>
#include <bitset>
#include <functional>
#include <span>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Pointer.h"

namespace engine {

/// A direction of a pad's left stick that counts as an action once past the dead zone.
enum class StickDirection : unsigned char { None, Left, Right, Up, Down };

/// What feeds one action: keys (the first is the one a pad holds for it), pad buttons and a stick
/// direction.
struct ActionBinding {
    std::vector<Key> keys;
    std::vector<GamepadButton> buttons;
    StickDirection stick = StickDirection::None;
};

class InputState {
public:
    /// Slots of actions, each fed by keys and by every connected pad. Which keys and buttons feed
    /// each is data (SetBinding): the game sets its own list.
    enum class Action : unsigned char { Left, Right, Down, Jump, Fire, Strike, Pause, Count };
    static constexpr size_t ActionCount = static_cast<size_t>(Action::Count);
    /// Stick deflection past which the left stick counts as a direction.
    static constexpr float StickDeadZone = 0.5f;
    /// The kinds of device a player steers with; the interface shows touch controls for the pointer kinds.
    enum class Device : unsigned char { None, Keyboard, Mouse, Touch, Gamepad };

    InputState();

    /// Starts a frame: clears every edge and forgets pointers released in the last frame.
    void BeginFrame();

    /// Applies one change. Changes that alter nothing (a key already held pressed again, a move of an
    /// unknown pointer, an event for a pad slot that is not connected) are dropped and not observed.
    void Apply(const InputEvent& event);
    void SetKey(Key key, bool down) { Apply(InputEvent::KeyChange(key, down)); }
    void PointerDown(int id, Vector2 position) { Apply(InputEvent::PointerChange(InputEvent::Type::PointerDown, id, position)); }
    void PointerMove(int id, Vector2 position) { Apply(InputEvent::PointerChange(InputEvent::Type::PointerMove, id, position)); }
    void PointerUp(int id, Vector2 position) { Apply(InputEvent::PointerChange(InputEvent::Type::PointerUp, id, position)); }
    void ConnectGamepad(int slot) { Apply(InputEvent::PadConnection(slot, true)); }
    void DisconnectGamepad(int slot) { Apply(InputEvent::PadConnection(slot, false)); }
    void SetGamepadButton(int slot, GamepadButton b, bool down) { Apply(InputEvent::PadButton(slot, b, down)); }
    void SetGamepadAxis(int slot, GamepadAxis a, float value) { Apply(InputEvent::PadAxis(slot, a, value)); }

    /// The device of the last press: a key, the mouse button, a finger, a pad button or a stick pushed past
    /// the dead zone (releases, moves and small stick drift do not count). None before the first.
    Device LastDevice() const { return lastDevice; }
    /// The machine has a touch screen (set by the backend): touch controls are expected before any press.
    bool touchScreen = false;

    /// Called with every event that changed the state, in order (the replay recorder listens here).
    void SetObserver(std::function<void(const InputEvent&)> listener) { observer = std::move(listener); }

    /// Held now (from the keyboard or fed by a pad through ApplyGamepadToKeys).
    bool GetKey(Key key) const { return held[Index(key)]; }
    /// Went down during this frame (it may already be up again).
    bool GetKeyDown(Key key) const { return pressed[Index(key)]; }
    /// Went up during this frame (it may be down again).
    bool GetKeyUp(Key key) const { return released[Index(key)]; }
    bool AnyKeyDown() const { return pressed.any(); }

    /// Pointers that are down or were released this frame, in the order they went down.
    const std::vector<Pointer>& Pointers() const { return pointers; }
    const Pointer* FindPointer(int id) const;

    /// Connected pads, in the order they were connected.
    const std::vector<Gamepad>& Gamepads() const { return pads; }
    const Gamepad* FindGamepad(int slot) const;

    /// Actions combine their keys with every pad, as their bindings say (until set: A/LeftArrow → Left,
    /// D/RightArrow → Right, S/DownArrow → Down, Space/UpArrow → Jump, F → Fire, X → Strike,
    /// Escape/P → Pause; stick or d-pad → Left/Right/Down, South → Jump, West → Fire, East/North →
    /// Strike, Start → Pause). Edges are those of the combination: holding A and then pushing the
    /// stick left gives one GetActionDown(Left).
    bool GetAction(Action a) const { return actionHeld[static_cast<size_t>(a)]; }
    bool GetActionDown(Action a) const { return actionPressed[static_cast<size_t>(a)]; }
    bool GetActionUp(Action a) const { return actionReleased[static_cast<size_t>(a)]; }
    /// The keys bound to an action; the first is the one a pad feeds.
    std::span<const Key> ActionKeys(Action a) const { return bindings[static_cast<size_t>(a)].keys; }
    const ActionBinding& Binding(Action a) const { return bindings[static_cast<size_t>(a)]; }
    /// Replaces what feeds an action; its state follows at once (no edge for keys already held).
    void SetBinding(Action a, ActionBinding binding);
    /// True when some connected pad asks for the action.
    bool GamepadAction(Action a) const { return padAction[static_cast<size_t>(a)]; }

    /// Makes the pads hold the first key of each action they ask for (pad Left → A, South → Space,
    /// Start → Escape ...), so code that reads keys needs no pad branch. A key held by both the keyboard
    /// and a pad stays down until both let go. Call once per frame after the events; the result
    /// follows from the pad state, so replays need not record it.
    void ApplyGamepadToKeys();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    Gamepad* MutableGamepad(int slot);
    bool ApplyKey(Key key, bool down);
    bool ApplyPointer(const InputEvent& e);
    bool ApplyGamepad(const InputEvent& e);
    void SetHeldKeys(const std::bitset<KeyCount>& now);
    void RefreshActions();
    void RefreshPadActions();
    bool PadAsks(const Gamepad& pad, const ActionBinding& binding) const;
    void NoteDevice(const InputEvent& e);

    std::bitset<KeyCount> keyboardHeld, padHeld, held, pressed, released;
    std::vector<Pointer> pointers;
    std::vector<Gamepad> pads;
    std::bitset<ActionCount> padAction, actionHeld, actionPressed, actionReleased;
    std::function<void(const InputEvent&)> observer;
    std::array<ActionBinding, ActionCount> bindings;
    Device lastDevice = Device::None;
};

}  // namespace engine
