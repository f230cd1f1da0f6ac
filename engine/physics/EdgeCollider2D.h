#pragma once
// A chain of segments through `points` (one-sided ground lines, walls); it has no inside.
#include "engine/physics/PointsCollider.h"

namespace engine {

class EdgeCollider2D : public PointsCollider {
public:
    static constexpr size_t MaxPoints = 1024;

    EdgeCollider2D() : PointsCollider({{-0.5f, 0}, {0.5f, 0}}) {}
    void BuildShapes(ShapeSink& sink, Vector2 scale) const override;
};

}  // namespace engine
