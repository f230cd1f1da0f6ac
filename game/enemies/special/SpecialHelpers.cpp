/*
 * Plain 2D rotation, counter-clockwise for positive degrees: at 90, local (1, 0) comes out as (0,
 * 1).
 */
#include "game/enemies/special/SpecialHelpers.h"

#include <cmath>

namespace game::special {

Vector2 AlongOwnAxes(const Transform& transform, Vector2 local) {
    float r = transform.Rotation() * math::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {local.x * c - local.y * s, local.x * s + local.y * c};
}

}  // namespace game::special
