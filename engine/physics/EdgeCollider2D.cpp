/*
 * Turns neighbouring points into separate segments: three points give two, fewer than two give
 * none, and points past MaxPoints are ignored.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ShapeSink.h"

#include <algorithm>

namespace engine {

void EdgeCollider2D::BuildShapes(ShapeSink& sink, Vector2 scale) const {
    size_t n = std::min(points.size(), MaxPoints);
    for (size_t i = 1; i < n; ++i) sink.Segment(Scaled(points[i - 1] + offset, scale), Scaled(points[i] + offset, scale));
}

}  // namespace engine
