#pragma once
// One pointer: the mouse or one finger, in screen pixels (origin top left, y down).
#include "engine/core/Math.h"

namespace engine {

/// Pointer id of the mouse (its left button); fingers get ids from FirstFingerPointerId up.
inline constexpr int MousePointerId = 0;
inline constexpr int FirstFingerPointerId = 1;
/// Pointer ids are 0 .. MaxPointerId; the backend reuses the lowest free finger id.
inline constexpr int MaxPointerId = 63;

struct Pointer {
    int id = 0;
    Vector2 position;  // screen pixels
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool operator==(const Pointer&) const = default;
};

}  // namespace engine
