#pragma once
// What the physics queries return.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector2 point;
    /// Facing the ray's origin; the reverse of the direction for a ray that starts inside.
    Vector2 normal;
    float distance = 0;
    /// distance / the ray's length.
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

struct OverlapHit {
    Collider* collider = nullptr;
    /// The point of the collider closest to the query's centre (the centre itself when inside).
    Vector2 point;
    /// From the centre to `point`; 0 when the centre is inside.
    float distance = 0;
};

}  // namespace engine
