#pragma once
// A small piece the moving special monsters share.
#include "game/common/EngineTypes.h"

namespace game::special {

/// `local` turned by the object's world rotation (its scale left out): a step "along its own axes".
Vector2 AlongOwnAxes(const Transform& transform, Vector2 local);

}  // namespace game::special
