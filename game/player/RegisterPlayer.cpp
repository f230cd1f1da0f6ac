/*
 * Registers the two ray-casting components and the player under string names, which are
 * independent of the C++ class names.
 */
#include "game/player/RegisterPlayer.h"

#include "engine/reflect/Registry.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"
#include "game/player/RayCastCheckCollision.h"

namespace game {

void RegisterPlayer(engine::Registry& r) {
    r.Register<Controller2D>("Controller2D");
    r.Register<RayCastCheckCollision>("RayCastCheckCollision");
    r.Register<Player>("Player");
}

}  // namespace game
