#pragma once
// The window loop's wait for the next frame, cut short by a press: a key, mouse button, touch or pad
// button that arrives while the loop sleeps is answered by a frame at once instead of up to a frame later.

namespace engine {

/// Waits up to `seconds`; true as soon as a press (not a key's auto-repeat) is waiting in SDL's queue.
/// Other events (pointer motion, window changes) do not end the wait. Sleeps plainly where SDL could only
/// poll for events (while a joystick is open it would wake every millisecond).
bool WaitForPress(double seconds);

}  // namespace engine
