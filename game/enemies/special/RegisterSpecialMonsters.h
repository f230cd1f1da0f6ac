#pragma once
namespace engine {
class Registry;
}

namespace game {

/// The one-off monsters, traps, trigger areas and spawners.
void RegisterSpecialMonsters(engine::Registry& r);

}  // namespace game
