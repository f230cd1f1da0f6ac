/*
 * Emits the box as one polygon of four corners around the scaled offset.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeSink.h"
#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldTraits.h"

#include <cmath>

namespace engine {

void BoxCollider2D::BuildShapes(ShapeSink& sink, Vector2 scale) const {
    Vector2 c = Scaled(offset, scale);
    // The absolute value keeps the corners counter-clockwise when the object is mirrored: size 2
    // at scale -3 gives a half-width of 3.
    float hx = std::fabs(size.x * scale.x) / 2, hy = std::fabs(size.y * scale.y) / 2;
    Vector2 corners[4] = {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
    sink.Polygon(corners, 4);
}

void BoxCollider2D::Describe(Describer& d) {
    Collider::Describe(d);
    d.Field("size", size);
}

}  // namespace engine
