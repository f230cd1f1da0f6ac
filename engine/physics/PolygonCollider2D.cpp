/*
 * Hands the outline to the sink as one polygon, using at most the first MaxPoints points.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeSink.h"

#include <algorithm>

namespace engine {

void PolygonCollider2D::BuildShapes(ShapeSink& sink, Vector2 scale) const {
    size_t n = std::min(points.size(), MaxPoints);
    if (n < 3) return;
    Vector2 local[MaxPoints];
    // The offset is scaled along with the point: x 0.5 with offset 1 at scale 2 gives 3.
    for (size_t i = 0; i < n; ++i) local[i] = Scaled(points[i] + offset, scale);
    sink.Polygon(local, static_cast<int>(n));
}

}  // namespace engine
