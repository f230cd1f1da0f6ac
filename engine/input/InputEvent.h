#pragma once
// One change applied to an InputState. Every change goes through InputState::Apply, so a list of
// these per frame (a replay) reproduces the state exactly.
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
    enum class Type : unsigned char {
        KeyDown, KeyUp,
        PointerDown, PointerMove, PointerUp,
        GamepadConnect, GamepadDisconnect, GamepadButtonDown, GamepadButtonUp, GamepadAxis,
    };
    Type type = Type::KeyDown;
    Key key = Key::None;                               // key events
    int id = 0;                                        // pointer id, or gamepad slot
    Vector2 position;                                  // pointer events, screen pixels
    GamepadButton button = GamepadButton::South;       // gamepad button events
    engine::GamepadAxis axis = engine::GamepadAxis::LeftX;  // axis events
    float value = 0;                                   // axis events

    static InputEvent KeyChange(Key k, bool down) {
        InputEvent e; e.type = down ? Type::KeyDown : Type::KeyUp; e.key = k; return e;
    }
    static InputEvent PointerChange(Type t, int pointerId, Vector2 pos) {
        InputEvent e; e.type = t; e.id = pointerId; e.position = pos; return e;
    }
    static InputEvent PadConnection(int slot, bool connected) {
        InputEvent e; e.type = connected ? Type::GamepadConnect : Type::GamepadDisconnect; e.id = slot; return e;
    }
    static InputEvent PadButton(int slot, GamepadButton b, bool down) {
        InputEvent e; e.type = down ? Type::GamepadButtonDown : Type::GamepadButtonUp; e.id = slot; e.button = b;
        return e;
    }
    static InputEvent PadAxis(int slot, engine::GamepadAxis a, float v) {
        InputEvent e; e.type = Type::GamepadAxis; e.id = slot; e.axis = a; e.value = v; return e;
    }
    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
