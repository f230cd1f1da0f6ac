/*
 * Merges keys and all pads into one held state per command, then derives the press and release
 * edges by comparing it with the state of the previous Read.
 */
#include "engine/ui/NavigationInput.h"

#include "engine/input/InputState.h"

#include <array>
#include <initializer_list>

namespace engine {

namespace {

constexpr float StickThreshold = 0.5f;

// Indexed by Command, so the rows must keep the order of that enum.
const std::array<std::initializer_list<Key>, NavigationInput::Count> Keys{{
    {Key::UpArrow},
    {Key::DownArrow},
    {Key::LeftArrow},
    {Key::RightArrow},
    {Key::Return, Key::Space},
    {Key::Escape},
}};

std::bitset<NavigationInput::Count> PadCommands(const Gamepad& pad) {
    std::bitset<NavigationInput::Count> b;
    float x = pad.Axis(GamepadAxis::LeftX), y = pad.Axis(GamepadAxis::LeftY);
    // Negative y is stick up. The comparison is strict, so exactly 0.5 does not count.
    b[NavigationInput::Up] = pad.Button(GamepadButton::DpadUp) || y < -StickThreshold;
    b[NavigationInput::Down] = pad.Button(GamepadButton::DpadDown) || y > StickThreshold;
    b[NavigationInput::Left] = pad.Button(GamepadButton::DpadLeft) || x < -StickThreshold;
    b[NavigationInput::Right] = pad.Button(GamepadButton::DpadRight) || x > StickThreshold;
    b[NavigationInput::Submit] = pad.Button(GamepadButton::South);
    b[NavigationInput::Back] = pad.Button(GamepadButton::East);
    return b;
}

}  // namespace

// A second Read in the same frame would find the command already held and lose its press.
void NavigationInput::Read(const InputState& input) {
    std::bitset<Count> pad;
    for (const Gamepad& p : input.Gamepads()) pad |= PadCommands(p);
    std::bitset<Count> wasHeld = held;
    for (size_t c = 0; c < Count; ++c) {
        bool keyDown = false, keyHeld = false;
        for (Key k : Keys[c]) {
            keyDown = keyDown || input.GetKeyDown(k);
            keyHeld = keyHeld || input.GetKey(k);
        }
        held[c] = keyHeld || pad[c];
        // A key pressed and let go within the frame still counts once, as pressed and released.
        pressed[c] = !wasHeld[c] && (keyDown || (pad[c] && !padBefore[c]));
        // A tap within one frame was not held before and is not held now, yet has pressed set, so
        // it reports both edges at once.
        released[c] = wasHeld[c] ? !held[c] : (pressed[c] && !held[c]);
    }
    padBefore = pad;
}

}  // namespace engine
