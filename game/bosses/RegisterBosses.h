#pragma once
namespace engine {
class Registry;
}

namespace game {

/// The three bosses and the arena gate.
void RegisterBosses(engine::Registry& r);

}  // namespace game
