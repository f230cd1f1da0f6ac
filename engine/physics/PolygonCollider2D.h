#pragma once
// A solid outline (slopes, tile shapes) in the object's local units; concave outlines are split into
// triangles. Fewer than three points, or no area, make no shape.
#include "engine/physics/PointsCollider.h"

namespace engine {

class PolygonCollider2D : public PointsCollider {
public:
    static constexpr size_t MaxPoints = 256;

    PolygonCollider2D() : PointsCollider({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}
    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;
};

}  // namespace engine
