/*
 * Describes the outline's points after the fields of the Collider base.
 */
#include "engine/physics/PointsCollider.h"

#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

void PointsCollider::Describe(Describer& d) {
    Collider::Describe(d);
    d.Field("points", points);
}

}  // namespace engine
