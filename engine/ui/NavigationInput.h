#pragma once
// The menu commands of one frame, from keys and every connected pad: the four directions (arrow keys,
// d-pad, left stick past half way), submit (Enter, Space, South) and back (Escape, East). Edges are those
// of the combination, so a pad's South that also holds Space gives one press.
#include "engine/input/Gamepad.h"

#include <bitset>

namespace engine {

class InputState;

class NavigationInput {
public:
    enum Command : unsigned char { Up, Down, Left, Right, Submit, Back, Count };

    /// Reads this frame's state (once per frame).
    void Read(const InputState& input);
    bool Pressed(Command c) const { return pressed[c]; }
    bool Held(Command c) const { return held[c]; }
    bool Released(Command c) const { return released[c]; }
    /// A direction, submit or back went down this frame.
    bool AnyPressed() const { return pressed.any(); }

private:
    std::bitset<Count> padBefore, held, pressed, released;
};

}  // namespace engine
