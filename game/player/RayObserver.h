#pragma once
#include "engine/core/Math.h"

namespace game {

/// Sees every ray a ray-cast mover casts: debug drawing, and benchmarks that replay the same rays.
class RayObserver {
public:
    virtual ~RayObserver() = default;
    /// `length` in world units; `hitDistance` is negative when nothing was hit.
    virtual void OnRay(engine::Vector2 origin, engine::Vector2 direction, float length, float hitDistance) = 0;
};

}  // namespace game
