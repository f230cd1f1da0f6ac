#pragma once
namespace engine {
class Registry;
}

namespace game {

/// The character's close-range strike and shot.
void RegisterPlayerAttacks(engine::Registry& r);

}  // namespace game
