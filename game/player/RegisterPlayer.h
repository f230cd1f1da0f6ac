#pragma once
namespace engine {
class Registry;
}

namespace game {

/// The ray-cast movers and the player character.
void RegisterPlayer(engine::Registry& r);

}  // namespace game
