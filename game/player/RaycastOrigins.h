#pragma once
#include "engine/core/Math.h"

namespace game {

/// The four corners of a box collider's bounds, each moved in by the controller's skin width (world units).
struct RaycastOrigins {
    engine::Vector2 topLeft, topRight;
    engine::Vector2 bottomLeft, bottomRight;
};

}  // namespace game
