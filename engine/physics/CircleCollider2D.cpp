/*
 * Emits a single circle at the scaled offset.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeSink.h"
#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::BuildShapes(ShapeSink& sink, Vector2 scale) const {
    // Signs are dropped so mirroring cannot give a negative radius: scale (-3, 2) yields 3,
    // turning radius 0.5 into 1.5.
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    sink.Circle(Scaled(offset, scale), std::fabs(radius) * s);
}

void CircleCollider2D::Describe(Describer& d) {
    Collider::Describe(d);
    d.Field("radius", radius);
}

}  // namespace engine
