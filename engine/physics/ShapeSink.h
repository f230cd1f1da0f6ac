#pragma once
// Receives the shapes a collider is made of, in body-local units (scale already applied).
#include "engine/core/Math.h"

namespace engine {

class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    /// A solid outline in any winding, convex or not; the sink splits it as it needs.
    virtual void Polygon(const Vector2* points, int count) = 0;
    virtual void Circle(Vector2 center, float radius) = 0;
    virtual void Segment(Vector2 a, Vector2 b) = 0;
};

/// A local point under a (possibly negative, flipping) scale.
inline Vector2 Scaled(Vector2 p, Vector2 scale) { return {p.x * scale.x, p.y * scale.y}; }

}  // namespace engine
